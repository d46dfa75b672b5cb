/*
 * Plays the first chapter up to the point where it asks for the player's name, then checks who
 * hears input while the question stands. A helper brings a test session to that frame; the test
 * opens the prompt, sends input of several kinds, queues an answer and ticks once. The frame
 * number, the line on screen and the count of prompts are compared along the way, so an event that
 * leaked through to the story would show.
 */
#include "game/story/name_prompt.hpp"

#include "game/runtime/key_codes.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// Chapter 1 at its name prompt frame, the look confirmed.
void to_name_frame(test::game_session& g)
{
    g.enter("myroom_chapter_01");
    g.tap_anywhere();
    g.tap_anywhere();
    g.tap("button_confirm_look");
    // A fatal assertion needs a function that returns nothing, so the helper works on a session
    // the test has made.
    ASSERT_EQ(g.s().current_frame, 3);
}

} // namespace

TEST(name_prompt, stands_until_its_answer_comes_and_nothing_reaches_the_story_meanwhile)
{
    test::game_session g;
    to_name_frame(g);
    // Copied before the press, so the checks below compare with the old text and not with the live
    // chapter.
    const std::string line = g.chapter()->dialogue;
    const std::string speaker = g.chapter()->character;
    const auto frame_before = g.backend().frame.calls();
    g.tap_anywhere();
    ASSERT_EQ(g.w().count("name_prompt"), 1u);
    EXPECT_TRUE(g.w().is_asking());
    EXPECT_EQ(g.backend().prompt.history().back().filled, "Player");
    EXPECT_EQ(g.s().current_frame, 3) << "the answer moves the story on, not the press";
    EXPECT_EQ(g.chapter()->dialogue, line) << "the line on screen stays under the prompt";
    EXPECT_EQ(g.chapter()->character, speaker);
    EXPECT_EQ(g.backend().frame.calls(), frame_before) << "the game draws the same frame under the prompt";

    // Taps, the back key, Z and X while the player types: none is the story's.
    for (const input_event& e : {input_event::press(400, 60), input_event::release(400, 60),
                                 input_event::key(key_codes::backspace), input_event::key(key_codes::z),
                                 input_event::key(key_codes::x), input_event::wheel(1)}) {
        // One step for each event, so the press and its release fall in separate steps.
        g.step({e});
    }
    g.tick(30);
    EXPECT_EQ(g.w().scene(), "myroom_chapter_01");
    EXPECT_EQ(g.s().current_frame, 3);
    EXPECT_EQ(g.s().current_chapter, 1);
    EXPECT_EQ(g.w().count("history_panel"), 0u);
    EXPECT_EQ(g.backend().prompt.history().size(), 1u) << "one prompt, asked once";

    g.run("answer Ida");
    EXPECT_EQ(g.s().player_name, "Player") << "queued, the answer is taken by the next tick";
    g.tick();
    EXPECT_EQ(g.s().player_name, "Ida");
    EXPECT_EQ(g.s().current_frame, 4);
    EXPECT_NE(g.chapter()->dialogue.find("Ida"), std::string::npos) << g.chapter()->dialogue;
    EXPECT_EQ(g.w().count("name_prompt"), 0u);
    EXPECT_FALSE(g.w().is_asking());
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 5) << "taps reach the story again";
}

} // namespace ml
