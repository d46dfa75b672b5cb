/*
 * Plays scripted chapters through a game session with taps, ticks and key presses, and checks what
 * is left in the session state, the chapter, the world and the recording backend. In the small
 * chapter current_frame is the index of the entry that runs next, so running entry 0 leaves it at
 * 1. The path is two lines, a choice at 2, a timed reply at 3, a variant at 4, a common line at 5
 * and the end at 6. A tap takes one tick, which the timer tests count on. Tests that compare
 * several runs build a new session for each, so no state carries over.
 */
#include "game/story/chapter_runner.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/key_codes.hpp"
#include "tests/game/story/small_chapter.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// The small chapter, and the count of buttons on screen.
struct runner_fixture : test::small_chapter_fixture {
    std::size_t buttons() { return g.w().count("default_choice"); }
};

} // namespace

TEST_F(runner_fixture, creation_starts_the_music_asks_for_an_advert_and_sets_the_chapter)
{
    EXPECT_EQ(g.s().current_chapter, 2);
    EXPECT_EQ(g.s().current_frame, 0);
    ASSERT_EQ(g.backend().sound.now_playing().size(), 1u);
    EXPECT_EQ(g.backend().sound.now_playing()[0].name, "bgm_calm_night");
    EXPECT_TRUE(g.backend().sound.now_playing()[0].loop);
    EXPECT_EQ(g.backend().ad.calls.back(), "load_fullscreen");
    EXPECT_EQ(g.chapter()->chapter_number, "Chapter 02");
}

TEST_F(runner_fixture, one_press_runs_one_entry_and_inserts_the_name_when_it_runs)
{
    // The chapter already exists when the name is set, yet its second line shows "Zoë", so the
    // name is looked up as the entry runs and not when the chapter is created.
    g.s().player_name = "Zoë";
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 1);
    EXPECT_EQ(g.chapter()->dialogue, "Zero");
    EXPECT_EQ(g.w().backdrop(), "bg_4");
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 2);
    EXPECT_EQ(g.chapter()->character, "Chris");
    EXPECT_EQ(g.chapter()->dialogue, "One, Zoë!");
}

TEST_F(runner_fixture, a_choice_resolves_once_however_often_it_was_tapped_in_either_press_order)
{
    // The order settles whether a button or the press-anywhere handling sees a press first. Both
    // must give the same results here, so each order plays the chapter from the start in its own
    // session.
    for (const press_order order : {press_order::objects_first, press_order::anywhere_first}) {
        test::game_session s{*content};
        s.w().set_press_order(order);
        s.enter("myroom_chapter_02");
        while (s.s().current_frame < 2) {
            s.tap_anywhere();
        }
        // The first of these taps puts up the question. The other four find it there already, so
        // the frame stays at 2 and the buttons stay three.
        for (int i = 0; i < 5; ++i) {
            s.tap_anywhere();
        }
        EXPECT_EQ(s.s().current_frame, 2);
        EXPECT_EQ(s.w().count("default_choice"), 3u) << "repeated taps add no buttons";
        EXPECT_EQ(s.s().choice_c, "Maybe");
        s.tap("button_choice_b");
        EXPECT_EQ(s.s().chris_love, -1);
        EXPECT_EQ(s.s().temp_choice, 1);
        // One press moves the frame from 2 to 3 and no further, in both orders, so the press that
        // takes an option does not also run the reply.
        EXPECT_EQ(s.s().current_frame, 3);
        EXPECT_EQ(s.w().count("default_choice"), 0u);
        EXPECT_EQ(s.w().count("notification"), 1u);
        EXPECT_EQ(s.s().notification_message, "Chris love -1");
        EXPECT_EQ(s.chapter()->dialogue, "Question?") << "the question stays until the reply";
        // The step that took the option has not yet counted the timer down; ten more ticks are
        // needed before the reply.
        EXPECT_EQ(s.chapter()->timer(chapter_runner::reply_timer), 10);
    }
}

TEST_F(runner_fixture, the_reply_shows_in_the_tenth_tick_and_taps_before_it_do_nothing)
{
    to_frame(2);
    g.tap_anywhere();
    g.tap("button_choice_a");
    // Each tap is also a tick, so these nine taps use up nine of the ten while the frame waits at
    // 3.
    for (int i = 1; i <= 9; ++i) {
        g.tap_anywhere();
        EXPECT_EQ(g.s().current_frame, 3) << "tick " << i;
    }
    EXPECT_EQ(g.chapter()->dialogue, "Question?");
    // The tenth tick runs entry 3 without a press, which moves the frame to 4.
    g.tick();
    EXPECT_EQ(g.s().current_frame, 4);
    EXPECT_EQ(g.chapter()->character, "player");
    EXPECT_EQ(g.chapter()->dialogue, "Reply A");
    EXPECT_EQ(g.s().chris_love, 1);
}

TEST_F(runner_fixture, a_tap_in_the_tick_the_timer_runs_out_comes_after_the_reply)
{
    to_frame(2);
    g.tap_anywhere();
    g.tap("button_choice_c");
    // Nine ticks leave one on the timer, and the tap brings the tenth. The timer is handled first
    // and runs the reply (3 to 4), then the press runs the variant (4 to 5). In the other order
    // the press would be lost and the frame would stop at 4.
    g.tick(9);
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 5);
    EXPECT_EQ(g.chapter()->dialogue, "Var C");
}

TEST_F(runner_fixture, variants_follow_the_option_taken)
{
    struct route {
        const char* button;
        const char* text;
        const char* speaker;
        const char* backdrop;
        const char* music;
    };
    // Only option B changes the speaker and the backdrop, and only option C changes the music. The
    // other values are those in force before the choice, which shows that a variant alters just
    // what it names.
    const route routes[] = {
        {"button_choice_a", "Var A", "story", "bg_4", "bgm_calm_night"},
        {"button_choice_b", "Var B", "Sophia", "bg_3", "bgm_calm_night"},
        {"button_choice_c", "Var C", "story", "bg_4", "bgm_drama"},
    };
    for (const route& r : routes) {
        test::game_session s{*content};
        s.enter("myroom_chapter_02");
        while (s.s().current_frame < 2) {
            s.tap_anywhere();
        }
        s.tap_anywhere();
        s.tap(r.button);
        // The reply has to run before the next tap, since a tap during the wait does nothing.
        s.tick(10);
        s.tap_anywhere();
        EXPECT_EQ(s.chapter()->dialogue, r.text);
        EXPECT_EQ(s.chapter()->character, r.speaker);
        EXPECT_EQ(s.w().backdrop(), r.backdrop);
        // Calling back() on an empty list is undefined, so an empty one has to end the test here.
        ASSERT_FALSE(s.backend().sound.now_playing().empty());
        EXPECT_EQ(s.backend().sound.now_playing().back().name, r.music);
    }
}

TEST_F(runner_fixture, the_end_frame_clears_the_box_saves_one_chapter_higher_and_the_exit_moves_on)
{
    to_frame(2);
    g.tap_anywhere();
    g.tap("button_choice_a");
    g.tick(10);
    to_frame(6);
    // The end card is expected to draw a single call, and a notification still on screen would add
    // its own.
    g.tick(300); // let the notification fade away
    g.key(key_codes::x); // a mid-chapter X saves 3 at once
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 7);
    EXPECT_EQ(g.chapter()->dialogue, "");
    EXPECT_EQ(g.chapter()->character, "story");
    EXPECT_EQ(g.w().backdrop(), "bg_14");
    // The end raises the current value by one: X took 2 to 3 and the end takes 3 to 4. The number
    // saved is therefore not worked out from the chapter's own number.
    EXPECT_EQ(g.s().current_chapter, 4);
    EXPECT_EQ(ini_document::parse(test::read_text(g.save_file())).number("save1", "current_chapter"), 4);
    EXPECT_EQ(g.backend().ad.calls.back(), "show_fullscreen");
    // Nothing is drawn over the end card's backdrop.
    const auto& calls = g.backend().frame.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "bg_14");
    g.tap_anywhere();
    // The exit follows the script's own next scene, so it goes to chapter 3 although
    // current_chapter is 4.
    EXPECT_EQ(g.w().scene(), "myroom_chapter_03");
}

TEST_F(runner_fixture, a_press_after_x_changed_the_chapter_still_takes_the_option_on_screen)
{
    to_frame(2);
    g.tap_anywhere();
    g.key(key_codes::x);
    g.key(key_codes::x);
    g.tap("button_choice_a");
    EXPECT_EQ(g.s().chris_love, 1);
    g.tick(10);
    EXPECT_EQ(g.chapter()->dialogue, "Reply A");
}

TEST_F(runner_fixture, notifications_rise_fade_and_go_at_their_ticks_showing_the_newest_message)
{
    to_frame(2);
    g.tap_anywhere();
    g.tap("button_choice_a");
    const object* n = g.w().find_first("notification");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->y, 500);
    g.tick(99); // 100 ticks after creation, counting the tick that flushed it in
    n = g.w().find_first("notification");
    // The notification rises one unit a tick, so 500 - 99 = 401.
    EXPECT_EQ(n->y, 401);
    EXPECT_EQ(n->opacity, 1);
    g.tick(1);
    EXPECT_EQ(n->y, 400);
    EXPECT_EQ(n->opacity, 1);
    g.tick(1);
    EXPECT_EQ(n->y, 399);
    // Fading starts once y has passed 400 and takes 0.005 a tick, so y 399 gives 1 - 0.005 =
    // 0.995. That step has no exact binary form, hence the tolerance.
    EXPECT_NEAR(n->opacity, 0.995, 1e-12);
    // The notification is already on screen, so drawing the new text shows that it reads the
    // message from the state each time it draws instead of keeping a copy.
    g.s().notification_message = "Newer";
    g.tick(1);
    bool drew_newest = false;
    for (const draw_call& c : g.backend().frame.calls()) {
        drew_newest = drew_newest || (c.kind == draw_call::op::text && c.text == "Newer" && c.y == n->y);
    }
    EXPECT_TRUE(drew_newest);
    // Opacity was 0.99 after the tick before, and 198 steps of 0.005 take off that 0.99. It
    // reaches 0 here, and the object goes one tick later.
    g.tick(198);
    ASSERT_NE(g.w().find_first("notification"), nullptr) << "opacity 0 is still live";
    EXPECT_NEAR(n->opacity, 0, 1e-9);
    g.tick(1);
    EXPECT_EQ(g.w().find_first("notification"), nullptr);
}

} // namespace ml

namespace ml {

TEST(chapter_runner_echo, an_echo_line_shows_the_first_case_that_holds_and_keeps_the_rest_of_the_line)
{
    const std::string echo_script = R"(
chapter chapter_08
scene   myroom_chapter_08
number  8
next    myroom_chapter_09
label   "Chapter 08"
title   " Test"
music   bgm_calm_night
0 line    Chris bg 3 music bgm_drama loop
    if chris_love >= 2 and isaac_love > 0   "Both, {name}."
    if chris_love >= 2                      "Chris."
    if dating != "Single"                   "Taken."
    else                                    "Nobody."
1 end
2 exit
)";
    struct case_ {
        double chris_love;
        double isaac_love;
        const char* dating;
        const char* text;
    };
    // The cases are tried from the top. In the second row isaac_love 0 fails the first case, so
    // the next one holds; in the last, 1.5 is below 2 and "Single" fails the third, which leaves
    // the else.
    const case_ cases[] = {
        {3, 1, "Single", "Both, Zoë."}, // the first case that holds wins, though the second holds too
        {2, 0, "Single", "Chris."},
        {-1, 5, "Dating", "Taken."},
        {1.5, 1, "Single", "Nobody."},
    };
    const auto content = test::content_with({echo_script});
    for (const case_& c : cases) {
        SCOPED_TRACE(c.text);
        test::game_session g{*content};
        g.s().player_name = "Zoë";
        g.s().chris_love = c.chris_love;
        g.s().isaac_love = c.isaac_love;
        g.s().dating = c.dating;
        g.enter("myroom_chapter_08");
        g.tap_anywhere();
        EXPECT_EQ(g.chapter()->dialogue, c.text);
        EXPECT_EQ(g.chapter()->character, "Chris");
        EXPECT_EQ(g.w().backdrop(), "bg_3");
        // Exactly one sound may play: the line's music has to replace the chapter's opening track,
        // not join it.
        ASSERT_EQ(g.backend().sound.now_playing().size(), 1u);
        EXPECT_EQ(g.backend().sound.now_playing()[0].name, "bgm_drama");
        EXPECT_EQ(g.s().current_frame, 1);
    }
}

} // namespace ml
