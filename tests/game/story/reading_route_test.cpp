/*
 * Drives a small chapter 2 through a test session and checks the ways a reader can move through
 * it: by tap, by key, automatically and by skipping, along with the settings panel, the voice, the
 * screen reader's view, the menu's ring and the history. Tests that start from a preference other
 * than the default set it on the live game before entering the chapter, then tap or tick and read
 * back the frame, the text or a recorded backend call. Where something must outlast a run, a
 * second host is opened on the same save folder.
 */
#include "game/game_context.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/state/read_lines.hpp"
#include "game/story/settings_panel.hpp"
#include "platform/files/file_ini_store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ml {

namespace {

// current_frame is the entry that runs next, so it reads 1 while "Zero" is on screen. A choice
// keeps its number until an option is taken: 4 can mean that "Three" is showing or that the
// question is up, and the tests ask choosing() to tell the two apart.
const std::string script = R"(
chapter chapter_02
scene   myroom_chapter_02
number  2
next    myroom_chapter_03
label   "Chapter 02"
title   " Test"
music   bgm_calm_night
0 line    story bg 4 "Zero"
1 line    Chris      "One, {name}!"
2 line    story      "Two"
3 line    story      "Three"
4 choice  story      "Question?"
    a "Yes"   chris_love +1  note "Chris love +1"
    b "No"    chris_love -1  note "Chris love -1"
5 reply   player
    a "Reply A"
    b "Reply B"
6 variant
    a story                          "Var A"
    b Sophia                         "Var B"
7 line    story      "Seven"
8 end
9 exit
)";

// Letter keys are sent as the code of their capital, as 'H' is for the history further down.
constexpr int s_key = 'S';

// content stands before g because members are built in that order and g is made from *content; it
// is also destroyed after g.
struct reading_fixture : ::testing::Test {
    std::unique_ptr<game_content> content = test::content_with({script});
    test::game_session g{*content};

    // A reference into the running game, so a test changes a preference in place without going
    // through the panel.
    reading_prefs& prefs() { return game_of(g.w()).prefs; }
    double frame() { return g.s().current_frame; }
    bool choosing() { return g.w().find_first("button_choice_a") != nullptr; }
    // Ticks until the frame stops moving for a good while, at most `limit` ticks.
    void settle(int limit = 3000)
    {
        // The count is fixed: settle(200) runs 200 ticks whether or not the frame moves, which
        // also proves that the story stays where it stopped.
        for (int i = 0; i < limit; ++i) {
            g.tick();
        }
    }
};

} // namespace

TEST_F(reading_fixture, with_every_setting_at_its_default_nothing_reads_on_by_itself)
{
    g.enter("myroom_chapter_02");
    g.tap_anywhere();
    settle(1200);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(g.chapter()->shown_dialogue(), "Zero") << "the line shows whole at once";
    EXPECT_TRUE(g.backend().speech.said.empty());
}

TEST_F(reading_fixture, auto_reads_to_the_choice_with_no_press_and_waits_there)
{
    prefs().auto_read = true;
    g.enter("myroom_chapter_02");
    // No tap comes after entering, so auto has to turn the title card as well as the lines.
    settle();
    EXPECT_EQ(frame(), 4);
    EXPECT_TRUE(choosing());
    EXPECT_EQ(g.chapter()->dialogue, "Question?");
    // From here auto passes the reply at 5, the variant at 6 and the line at 7, which leaves 8,
    // the end, as the next entry.
    g.tap("button_choice_b");
    settle();
    EXPECT_EQ(frame(), 8) << "after the choice it reads on, and stops before the chapter's end";
    EXPECT_EQ(g.chapter()->dialogue, "Seven");
    EXPECT_EQ(g.w().scene(), "myroom_chapter_02");
}

TEST_F(reading_fixture, auto_gives_a_longer_line_more_time)
{
    prefs().auto_read = true;
    g.enter("myroom_chapter_02");
    g.tap_anywhere(); // "Zero"
    int zero = 0;
    // The cap ends the loop if auto never turns the line; the exact count below then fails instead
    // of the test hanging.
    while (frame() == 1 && zero < 1000) {
        g.tick();
        ++zero;
    }
    int one = 0; // "One, Player!"
    while (frame() == 2 && one < 1000) {
        g.tick();
        ++one;
    }
    EXPECT_EQ(zero, chapter_runner::auto_pause + 4 * chapter_runner::auto_per_letter);
    // The count is of the text as shown, with the name filled in and the comma, space and
    // exclamation mark included: 12 for "One, Player!".
    EXPECT_EQ(one, chapter_runner::auto_pause + 12 * chapter_runner::auto_per_letter);
}

TEST_F(reading_fixture, skip_read_lines_stops_at_the_first_unread_line)
{
    read_lines& lines = game_of(g.w()).lines;
    // Marked by entry number, before the chapter is entered, as an earlier play would have left
    // them.
    for (int f : {0, 1, 2}) {
        lines.mark("chapter_02", f);
    }
    prefs().skip = skip_mode::read_lines;
    g.enter("myroom_chapter_02");
    // Skip runs one entry for each delay, so three delays and a tick cover entries 0, 1 and 2.
    g.tick(3 * chapter_runner::skip_delay + 1);
    EXPECT_EQ(frame(), 3) << "the three read lines went by at skip speed";
    EXPECT_EQ(g.chapter()->dialogue, "Two");
    settle(600);
    EXPECT_EQ(frame(), 3) << "line 3 was never read: skip waits";
    g.tap_anywhere();
    settle(600);
    EXPECT_EQ(frame(), 4) << "the question is new too";
    // Frame 4 here has "Three" on screen: the question has not been asked, because skip stops in
    // front of an unread entry.
    EXPECT_FALSE(choosing());
}

TEST_F(reading_fixture, skip_all_stops_at_the_choice_and_before_the_end)
{
    prefs().skip = skip_mode::all;
    g.enter("myroom_chapter_02");
    settle(200);
    EXPECT_TRUE(choosing());
    EXPECT_EQ(frame(), 4);
    g.key('2');
    settle(200);
    EXPECT_EQ(frame(), 8);
    EXPECT_EQ(g.s().chris_love, -1) << "the second option, taken by its key";
    g.tap_anywhere();
    // The tap runs the end entry, which moves the record from chapter 2 to 3 while the scene stays
    // the same.
    EXPECT_EQ(g.s().current_chapter, 3) << "the end card is the player's to reach";
    // Skip is still on, yet the exit entry must not run by itself, so the scene is checked again
    // after the wait.
    settle(200);
    EXPECT_EQ(g.w().scene(), "myroom_chapter_02");
}

TEST_F(reading_fixture, lines_read_are_kept_for_the_next_run_and_a_new_game_forgets_none)
{
    g.enter("myroom_chapter_02");
    // Five taps run entries 0 to 4 and leave the question open.
    for (int i = 0; i < 5; ++i) {
        g.tap_anywhere();
    }
    g.tap("button_choice_a");
    // The reply is not tapped for: it runs once its delay has passed after the option.
    g.tick(chapter_runner::reply_delay);
    g.tap_anywhere(); // Var A
    g.tap_anywhere(); // Seven
    g.tap_anywhere(); // the end: the chapter saves its lines with the record
    // Reset only after the chapter has saved, so a line missing below would have been lost to the
    // new game.
    store_reset(g.w());
    headless_host next(*content, g.save_dir());
    const read_lines& lines = game_of(next.game()).lines;
    for (int f : {0, 1, 2, 3, 4, 7}) {
        EXPECT_TRUE(lines.has("chapter_02", f)) << f;
    }
    // A variant is remembered for each option apart, so entry 6 is looked up with the option's
    // number as well.
    EXPECT_TRUE(lines.has("chapter_02", 6, 0)) << "the first option's variant";
    EXPECT_FALSE(lines.has("chapter_02", 6, 1)) << "the second option's variant was never shown";
}

TEST_F(reading_fixture, text_speed_shows_letters_over_time_and_the_first_press_finishes_the_line)
{
    prefs().text_speed = 30;
    g.enter("myroom_chapter_02");
    g.tap_anywhere(); // "Zero"
    ASSERT_TRUE(g.chapter()->is_typing());
    g.tick(200);
    // This has to hold before the next tap, which would otherwise finish "Zero" instead of reading
    // on.
    ASSERT_FALSE(g.chapter()->is_typing());
    g.tap_anywhere(); // "One, Player!": twelve letters at 30 a second
    ASSERT_TRUE(g.chapter()->is_typing());
    g.tick(4);
    // Two letters in four ticks is half a letter a tick, which is what 30 a second comes to at 60
    // ticks a second.
    EXPECT_EQ(g.chapter()->shown_dialogue(), "On");
    g.tap_anywhere();
    EXPECT_EQ(frame(), 2) << "the press showed the line and did not read on";
    EXPECT_FALSE(g.chapter()->is_typing());
    EXPECT_EQ(g.chapter()->shown_dialogue(), "One, Player!");
    g.tap_anywhere();
    EXPECT_EQ(frame(), 3);
    // No tap this time: 200 ticks are far more than three letters need at this speed.
    g.tick(200);
    EXPECT_EQ(g.chapter()->shown_dialogue(), "Two") << "left alone, the line completes";
    EXPECT_FALSE(g.chapter()->is_typing());
}

TEST_F(reading_fixture, the_panel_opens_on_s_holds_the_story_still_and_writes_its_file_on_closing)
{
    g.enter("myroom_chapter_02");
    g.tap_anywhere();
    g.key(s_key);
    ASSERT_NE(g.w().find_first_of<settings_panel>(), nullptr);
    g.tap(200, 80); // inside the panel, on no row
    g.key(key_codes::page_down);
    EXPECT_EQ(frame(), 1) << "nothing under the panel heard the press or Page Down";
    // Text size row: a tap on its value steps it on; Escape closes.
    const area size_row = settings_panel::row_area(settings_panel::text_size);
    g.tap(settings_panel::value_right - 20, size_row.centre_y());
    EXPECT_EQ(prefs().text_size, 125);
    g.key(key_codes::escape);
    EXPECT_EQ(g.w().find_first_of<settings_panel>(), nullptr);
    EXPECT_EQ(g.w().scene(), "myroom_chapter_02") << "Escape closed the panel and did not end the game";
    // No request to the process is recorded, so Escape went to the panel alone.
    EXPECT_TRUE(g.backend().proc.requests.empty());
    EXPECT_NE(test::read_text(g.save_dir() / "preferences.ini").find("text_size=125"), std::string::npos);
    // A tap outside closes too, and its release reads nothing on.
    g.key(s_key);
    g.tap(20, 300);
    EXPECT_EQ(g.w().find_first_of<settings_panel>(), nullptr);
    EXPECT_EQ(frame(), 1);
    // The story hears taps again, so the unmoved frame above was the panel's doing and not a stuck
    // chapter.
    g.tap_anywhere();
    EXPECT_EQ(frame(), 2);
    // The phone's back gesture leaves the panel and keeps the game running.
    g.key(s_key);
    g.key(key_codes::backspace);
    EXPECT_EQ(g.w().find_first_of<settings_panel>(), nullptr);
    EXPECT_EQ(g.w().scene(), "myroom_chapter_02");
    EXPECT_TRUE(g.backend().proc.requests.empty());
}

TEST_F(reading_fixture, the_keyboard_walks_the_rows_and_changes_them)
{
    g.enter("myroom_chapter_02");
    g.key(s_key);
    // The first Down lands on the speed row, and each later Down goes one row on. Left and Right
    // step a value: two steps down from 100 give the music 80, and Left on the first skip mode
    // goes round to the last.
    const auto keys = {key_codes::down, key_codes::right, key_codes::right, // speed: slow, medium
                       key_codes::down, key_codes::enter,                   // auto on
                       key_codes::down, key_codes::left,                    // skip: all (wraps back)
                       key_codes::down, key_codes::left, key_codes::left};  // music 80
    for (const int k : keys) {
        g.key(k);
    }
    EXPECT_EQ(prefs().text_speed, 60);
    EXPECT_TRUE(prefs().auto_read);
    EXPECT_EQ(prefs().skip, skip_mode::all);
    EXPECT_EQ(prefs().music_volume, 80);
    // Three rows below the music stands the reset row.
    for (int i = 0; i < 3; ++i) {
        g.key(key_codes::down);
    }
    EXPECT_EQ(g.w().find_first_of<settings_panel>()->focus(), settings_panel::reset);
    g.key(key_codes::enter);
    // The whole struct is compared with a fresh one, so a field that reset forgot would fail here.
    EXPECT_EQ(prefs(), reading_prefs{});
}

TEST_F(reading_fixture, volumes_reach_the_mixer_under_the_sound_switch)
{
    g.enter("myroom_chapter_02");
    g.key(s_key);
    const area music = settings_panel::row_area(settings_panel::music);
    const area sound = settings_panel::row_area(settings_panel::sound);
    // Each tap takes off 10: five bring the music from 100 to 50, and the single one on the sound
    // row gives 90. The mixer has these as 0.5 and 0.9.
    for (int i = 0; i < 5; ++i) {
        g.tap(settings_panel::value_left + 10, music.centre_y()); // the left arrow: down a step
    }
    g.tap(settings_panel::value_left + 10, sound.centre_y());
    EXPECT_DOUBLE_EQ(g.backend().sound.music_level(), 0.5);
    EXPECT_DOUBLE_EQ(g.backend().sound.effects_level(), 0.9);
    g.key(s_key);
    // The gain silences the mixer but leaves the kept volume alone, which is why the next host
    // still starts at 0.5.
    g.backend().sound.set_gain(0); // the menu's switch off
    EXPECT_DOUBLE_EQ(g.backend().sound.music_level(), 0);
    headless_host next(*content, g.save_dir());
    EXPECT_DOUBLE_EQ(next.backend().sound.music_level(), 0.5) << "the next run starts at the kept volume";
}

TEST_F(reading_fixture, keyboard_reads_on_and_takes_choices_by_number_and_by_ring)
{
    g.enter("myroom_chapter_02");
    // Four different keys run entries 0 to 3, one each; the Space after them asks the question,
    // and the frame stays at 4.
    for (const int k : {key_codes::space, key_codes::enter, key_codes::right, key_codes::page_down}) {
        g.key(k);
    }
    EXPECT_EQ(frame(), 4);
    g.key(key_codes::space);
    ASSERT_TRUE(choosing());
    g.key('3'); // there is no third option
    EXPECT_TRUE(choosing());
    // The first Down brings the ring to option 0 and the second to option 1, which Enter then
    // takes.
    g.key(key_codes::down);
    g.key(key_codes::down);
    EXPECT_EQ(g.chapter()->choice_focus(), 1);
    g.key(key_codes::enter);
    EXPECT_FALSE(choosing());
    EXPECT_EQ(g.s().temp_choice, 1);
}

TEST_F(reading_fixture, the_voice_speaks_each_new_line_with_its_speaker_and_the_options)
{
    prefs().voice = true;
    g.enter("myroom_chapter_02");
    g.tap_anywhere();
    g.tap_anywhere();
    for (int i = 0; i < 3; ++i) {
        g.tap_anywhere();
    }
    g.tap("button_choice_a");
    g.tick(chapter_runner::reply_delay);
    // The narrator's lines are spoken without a speaker, the question and its options go out as
    // one piece, and the option's note is joined to the reply. The full list is compared, so a
    // line spoken twice would fail too.
    const std::vector<std::string> want = {
        "Zero", "Chris: One, Player!", "Two", "Three", "Question? Option 1: Yes. Option 2: No.",
        "Chris love +1. Player: Reply A"};
    EXPECT_EQ(g.backend().speech.said, want);
}

} // namespace ml

#include "game/access_view.hpp"

namespace ml {

TEST_F(reading_fixture, a_screen_reader_gets_the_line_with_its_speaker_and_the_buttons_by_their_words)
{
    g.enter("myroom_chapter_02");
    EXPECT_EQ(describe_for_access(g.w()).line, "") << "the title card has no line";
    g.tap_anywhere();
    g.tap_anywhere();
    access_view v = describe_for_access(g.w());
    EXPECT_EQ(v.speaker, "Chris");
    EXPECT_EQ(v.line, "One, Player!");
    EXPECT_TRUE(v.buttons.empty());
    // These three taps show "Two", then "Three", then ask the question, and only the last brings
    // buttons.
    g.tap_anywhere();
    g.tap_anywhere();
    g.tap_anywhere();
    v = describe_for_access(g.w());
    ASSERT_EQ(v.buttons.size(), 2u);
    EXPECT_EQ(v.buttons[0].label, "Yes");
    EXPECT_EQ(v.buttons[1].label, "No");
    // The list runs down the screen: the first option stands above the second.
    EXPECT_LT(v.buttons[0].where.top, v.buttons[1].where.top);
    g.enter("myroom_mainmenu");
    g.tick(60);
    std::vector<std::string> labels;
    for (const access_button& b : describe_for_access(g.w()).buttons) {
        labels.push_back(b.label);
    }
    const std::vector<std::string> want = {"Sound", "New Game", "Continue", "Credits", "Extras", "Quit"};
    EXPECT_EQ(labels, want);
}

} // namespace ml

#include "game/frontend/keyboard_ring.hpp"

namespace ml {

TEST_F(reading_fixture, on_the_menu_tab_moves_a_ring_in_reading_order_and_enter_presses_it)
{
    g.enter("myroom_mainmenu");
    g.tick(60);
    // Held across several keys but not used after the final Enter, which leaves the menu.
    const auto* ring = g.w().find_first_of<keyboard_ring>();
    ASSERT_NE(ring, nullptr);
    g.key(key_codes::tab);
    EXPECT_EQ(ring->ringed(), "button_sound");
    g.key(key_codes::tab);
    EXPECT_EQ(ring->ringed(), "button_newgame");
    g.key(key_codes::up);
    g.key(key_codes::up);
    EXPECT_EQ(ring->ringed(), "button_quit") << "up from the first goes round to the last";
    // Down from Quit goes round to Sound, and once more reaches New Game, so Enter starts chapter
    // 1.
    g.key(key_codes::down);
    g.key(key_codes::down);
    g.key(key_codes::enter);
    g.tick();
    EXPECT_EQ(g.w().scene(), "myroom_chapter_01");
}

} // namespace ml

namespace ml {

TEST_F(reading_fixture, the_history_reads_aloud_the_newest_line_in_its_view)
{
    prefs().voice = true;
    g.enter("myroom_chapter_02");
    g.tap_anywhere();
    g.tap_anywhere();
    g.tap_anywhere();
    g.key('H');
    ASSERT_FALSE(g.backend().speech.said.empty());
    EXPECT_EQ(g.backend().speech.said.back(), "Two");
    // The history is closed first, so the next H opens it afresh, now with the voice off.
    g.key(key_codes::escape);
    prefs().voice = false;
    // A count is compared because the list still holds what was spoken while the voice was on.
    const auto before = g.backend().speech.said.size();
    g.key('H');
    EXPECT_EQ(g.backend().speech.said.size(), before) << "with the voice off the history says nothing";
}

} // namespace ml

namespace ml {

// The fixture's script has no name entry, so this test brings its own, where entry 1 asks for the
// name.
TEST(reading_keys, while_the_name_prompt_is_open_s_and_the_reading_keys_do_not_reach_the_game)
{
    const std::string named = R"(
chapter chapter_02
scene   myroom_chapter_02
number  2
next    myroom_chapter_03
label   "Chapter 02"
title   " Test"
music   bgm_calm_night
0 line    story "Zero"
1 name    story "Hello, {name}."
2 line    story "Two"
3 end
4 exit
)";
    auto content = test::content_with({named});
    test::game_session g{*content};
    g.enter("myroom_chapter_02");
    g.tap_anywhere();
    g.tap_anywhere(); // the prompt opens
    ASSERT_TRUE(g.w().is_asking());
    // The braced list must have a single type, so the character is made an int like the key codes
    // beside it.
    for (const int k : {int{'S'}, key_codes::space, key_codes::enter, key_codes::right, key_codes::page_down}) {
        g.key(k);
    }
    EXPECT_EQ(g.w().find_first_of<settings_panel>(), nullptr);
    // Enter was among the keys, yet entry 1 still waits for its answer.
    EXPECT_EQ(g.s().current_frame, 1);
}

} // namespace ml
