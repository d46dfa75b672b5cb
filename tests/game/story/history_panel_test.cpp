/*
 * Opens, scrolls and closes the history panel with key, wheel and tap events over a running
 * chapter. The chapter records each line as it is shown, and the panel displays that record. The
 * tests check the record itself, the ways in and out, the scroll position after each input, and
 * that the story stands still behind an open panel. For the last point, two sessions are brought
 * to the same tick and only one of them opens the panel, so any difference between them must come
 * from it.
 */
#include "game/story/history_panel.hpp"

#include "game/runtime/key_codes.hpp"
#include "tests/game/story/small_chapter.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ml {

namespace {

// A chapter of forty lines, long enough to scroll.
std::string long_script()
{
    std::string s = "chapter chapter_02\nscene myroom_chapter_02\nnumber 2\nnext myroom_chapter_03\n"
                    "label \"Chapter 02\"\ntitle \" Long\"\nmusic bgm_calm_night\n";
    for (int i = 0; i < 40; ++i) {
        s += std::to_string(i) + (i % 2 == 0 ? " line Chris \"Line " : " line story \"Line ") + std::to_string(i) +
             ", which is long enough to take two rows of the history panel when it wraps.\"\n";
    }
    return s + "40 end\n41 exit\n";
}

constexpr int h_key = 'H';

// The whole text has to match, not a part of it.
bool drawn(const test::game_session& g, const std::string& text)
{
    const auto texts = g.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Looks the panel up afresh on each call and gives null while it is closed, so no test here keeps
// a pointer to a panel that has gone.
struct history_fixture : test::small_chapter_fixture {
    history_panel* panel() { return g.w().find_first_of<history_panel>(); }
};

} // namespace

TEST_F(history_fixture, the_chapter_keeps_every_line_shown_with_its_speaker_and_the_option_taken)
{
    g.s().player_name = "Zoë";
    g.tap_anywhere();
    g.tap_anywhere();
    g.tap_anywhere();
    g.tap_anywhere(); // the question again: not a second line
    g.tap("button_choice_b");
    // The reply must have run before the next tap, or that tap would be ignored and the list would
    // come out short.
    g.tick(chapter_runner::reply_delay);
    g.tap_anywhere();
    g.tap_anywhere();
    struct expected {
        const char* speaker;
        const char* name;
        const char* text;
        bool is_choice;
    };
    // Seven entries come from seven things shown: three lines, the option taken, the reply, the
    // variant and the line after it. The option is recorded as the player's, under the name set
    // above, and is the only one marked as a choice. The narrator's name is empty.
    const expected lines[] = {
        {"story", "", "Zero", false},        {"Chris", "Chris", "One, Zoë!", false},
        {"story", "", "Question?", false},   {"player", "Zoë", "No", true},
        {"player", "Zoë", "Reply B", false}, {"Sophia", "Sophia", "Var B", false},
        {"story", "", "Rejoin", false},
    };
    const auto& read = g.chapter()->lines_read();
    // The loop indexes both lists with the same i, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(read.size(), std::size(lines));
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].speaker, lines[i].speaker) << i;
        EXPECT_EQ(read[i].name, lines[i].name) << i;
        EXPECT_EQ(read[i].text, lines[i].text) << i;
        EXPECT_EQ(read[i].is_choice, lines[i].is_choice) << i;
    }
}

TEST_F(history_fixture, opens_and_closes_by_keyboard_wheel_and_tap)
{
    g.tap_anywhere();
    struct row {
        const char* name;
        input_event open;
        std::vector<input_event> close;
    };
    // A positive wheel value turns up and opens the panel. It opens at the newest line, so with
    // this short history any move down is already past the end and closes it.
    const row rows[] = {
        {"H, then H", input_event::key(h_key), {input_event::key(h_key)}},
        {"Page Up, then Escape", input_event::key(key_codes::page_up), {input_event::key(key_codes::escape)}},
        {"wheel up, then wheel down past the end", input_event::wheel(1), {input_event::wheel(-1)}},
        {"wheel up, then a tap", input_event::wheel(2), {input_event::press(400, 300), input_event::release(400, 300)}},
        {"H, then Page Down past the end", input_event::key(h_key), {input_event::key(key_codes::page_down)}},
    };
    // All rows share one session, so each relies on the row before having closed the panel.
    for (const row& r : rows) {
        g.step({r.open});
        ASSERT_NE(panel(), nullptr) << r.name;
        EXPECT_TRUE(drawn(g, "Zero")) << r.name;
        g.step(r.close);
        EXPECT_EQ(panel(), nullptr) << r.name;
        EXPECT_EQ(g.s().current_frame, 1) << r.name;
    }
    // Keys that do something else, and the wheel turned down, open nothing.
    for (const input_event& e : {input_event::wheel(-1), input_event::key(key_codes::page_down), input_event::key('A')}) {
        g.step({e});
        EXPECT_EQ(panel(), nullptr);
    }
}

TEST_F(history_fixture, the_driver_turns_the_wheel)
{
    g.tap_anywhere();
    g.run("wheel 1");
    EXPECT_NE(panel(), nullptr);
    g.run("inputs wheel -1");
    EXPECT_EQ(panel(), nullptr);
    // A missing number, a word and a fraction are all turned down with the same message.
    for (const char* bad : {"wheel", "wheel up", "wheel 1.5"}) {
        EXPECT_NE(g.run(bad).find("wheel takes a whole number of steps"), std::string::npos) << bad;
    }
}

TEST_F(history_fixture, an_empty_history_says_so)
{
    // No entry has run yet, so the record is empty; the panel opens all the same.
    g.key(h_key);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(drawn(g, "Nothing read yet in this chapter."));
}

TEST(history_panel, opens_only_in_a_chapter)
{
    test::game_session g;
    g.enter("myroom_mainmenu");
    g.key(h_key);
    g.step({input_event::wheel(3)});
    EXPECT_EQ(g.w().find_first_of<history_panel>(), nullptr);
}

TEST(history_panel, while_open_nothing_reaches_the_story_and_closing_leaves_it_exactly_as_it_was)
{
    // Two games to the same point: a choice just taken, its reply timer and the notification on their way.
    const auto content = test::content_with({test::small_chapter});
    test::game_session open{*content};
    test::game_session still{*content};
    for (test::game_session* g : {&open, &still}) {
        g->enter("myroom_chapter_02");
        g->tap_anywhere();
        g->tap_anywhere();
        g->tap_anywhere();
        g->tap("button_choice_a");
        // Three of the reply's ten ticks are used up here, which leaves 7 in both games.
        g->tick(3);
    }
    const auto saved_before = open.save_file();
    const bool had_save = std::filesystem::exists(saved_before);

    // The story's view of this: one quiet tick, the same as the game left alone for one.
    open.key(h_key);
    ASSERT_NE(open.w().find_first_of<history_panel>(), nullptr);
    // Far longer than the 7 ticks left, so the reply would have come if the story's timer ran
    // under the panel.
    open.tick(120);
    // In the story X would change the chapter and save at once; here it must do neither.
    for (int code : std::initializer_list<int>{'Z', 'X', 'C', '7', key_codes::backspace, key_codes::up, key_codes::home}) {
        open.key(code);
    }
    // The tap is spread over three steps with a wheel turn between. The press alone leaves the
    // panel open, and the release that closes it must not reach the story.
    open.step({input_event::press(400, 60)});
    open.step({input_event::wheel(4)});
    open.step({input_event::release(400, 60)}); // the tap ends: the panel closes
    ASSERT_EQ(open.w().find_first_of<history_panel>(), nullptr);
    still.tick();

    // The comparison starts at "scene" and leaves out what stands before it. If that key were
    // absent, substr would throw and the test would fail.
    EXPECT_EQ(open.run("state").substr(open.run("state").find("\"scene\"")),
              still.run("state").substr(still.run("state").find("\"scene\"")));
    EXPECT_EQ(open.host().last_frame(), still.host().last_frame());
    EXPECT_EQ(open.chapter()->timer(chapter_runner::reply_timer), still.chapter()->timer(chapter_runner::reply_timer));
    EXPECT_EQ(std::filesystem::exists(saved_before), had_save) << "nothing saved";
    // And it goes on as the other does: the reply comes when it would have.
    open.tick(10);
    still.tick(10);
    EXPECT_EQ(open.chapter()->dialogue, "Reply A");
    EXPECT_EQ(open.host().last_frame(), still.host().last_frame());
}

TEST(history_panel, scrolls_from_the_newest_line_up_to_the_first_and_back)
{
    const auto content = test::content_with({long_script()});
    test::game_session g{*content};
    g.enter("myroom_chapter_02");
    for (int i = 0; i < 40; ++i) {
        g.tap_anywhere();
    }
    g.key(h_key);
    history_panel* p = g.w().find_first_of<history_panel>();
    ASSERT_NE(p, nullptr);
    // The rows below expect positions up to a wheel step plus a page, so the history has to be
    // longer than the view by at least that much.
    ASSERT_GT(p->max_scroll(), 0);
    // A row of the panel, not the dialogue box under it.
    auto shows = [&](const std::string& start) {
        return std::ranges::any_of(g.host().last_frame(), [&](const draw_call& c) {
            return c.kind == draw_call::op::text && c.x == history_panel::text_left && c.text.starts_with(start);
        });
    };
    EXPECT_TRUE(shows("Line 39,"));
    EXPECT_FALSE(shows("Line 0,"));

    struct row {
        const char* name;
        input_event e;
        double scrolled; // negative: the panel's maximum
    };
    const double step = history_panel::wheel_rows * history_panel::row_height;
    // A page is the view less one row, so one row stays in sight across a page move.
    const double page = history_panel::view_bottom - history_panel::view_top - history_panel::row_height;
    // The rows run in order on one panel and each position builds on the last. Scrolled counts up
    // from 0 at the newest line: a step, plus a row, back to a step, then a page more. Home goes
    // to the maximum and End back to 0.
    const row rows[] = {
        {"wheel up one step", input_event::wheel(1), step},
        {"arrow up", input_event::key(key_codes::up), step + history_panel::row_height},
        {"arrow down", input_event::key(key_codes::down), step},
        {"page up", input_event::key(key_codes::page_up), step + page},
        {"home: the first line", input_event::key(key_codes::home), -1},
        {"wheel up at the top stays", input_event::wheel(5), -1},
        {"end: the newest line", input_event::key(key_codes::end), 0},
        {"page up, then down a page", input_event::key(key_codes::page_up), page},
        {"page down", input_event::key(key_codes::page_down), 0},
    };
    for (const row& r : rows) {
        g.step({r.e});
        // The same pointer shows that the panel has stayed open, since moves down that end exactly
        // at 0 must not close it.
        ASSERT_EQ(g.w().find_first_of<history_panel>(), p) << r.name;
        EXPECT_DOUBLE_EQ(p->scrolled(), r.scrolled < 0 ? p->max_scroll() : r.scrolled) << r.name;
        if (r.scrolled < 0) {
            EXPECT_TRUE(shows("Line 0,")) << r.name;
            EXPECT_FALSE(shows("Line 39,")) << r.name;
        }
    }
    // A turn down that only reaches the newest line stops there; the next one closes.
    g.key(key_codes::page_up);
    // Fifty steps are more than the page just scrolled, yet the excess is dropped at 0 instead of
    // closing the panel. Only a turn that starts from 0 does that.
    g.step({input_event::wheel(-50)});
    ASSERT_NE(g.w().find_first_of<history_panel>(), nullptr);
    EXPECT_EQ(p->scrolled(), 0);
    g.step({input_event::wheel(-1)});
    EXPECT_EQ(g.w().find_first_of<history_panel>(), nullptr);
}

} // namespace ml
