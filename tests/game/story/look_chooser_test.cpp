/*
 * Taps through the opening of chapter 1, where the player picks a look and types a name, and
 * checks the state, the objects on screen, the drawn calls and the save file. The look steps on
 * with each press and is settled by the confirm button, which lets the story go on to the name
 * prompt. The prompt takes its answer from a queue, so a test must fill that before the tap that
 * asks. The last test follows look and name to the head on the menu.
 */
#include "game/story/look_chooser.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/key_codes.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// Chapter 1 up to its look chooser (frame 1, chooser on screen).
void to_chooser(test::game_session& g)
{
    g.enter("myroom_chapter_01");
    g.tap_anywhere();
    // The first tap runs entry 0. This one puts up the chooser and leaves the frame at 1, where it
    // waits for the confirm button.
    g.tap_anywhere();
}

} // namespace

TEST(look_chooser, comes_up_once_and_taps_beside_it_change_nothing)
{
    test::game_session g;
    to_chooser(g);
    EXPECT_EQ(g.s().current_frame, 1);
    EXPECT_EQ(g.chapter()->dialogue,
              "Choose your look. Tap the character to change the current look. Tap Confirm when done.");
    // Taps beside the chooser must neither run the next entry nor create a second chooser or
    // button.
    for (int i = 0; i < 3; ++i) {
        g.tap(700, 560);
    }
    EXPECT_EQ(g.s().current_frame, 1);
    EXPECT_EQ(g.w().count("player_look_choose"), 1u);
    EXPECT_EQ(g.w().count("button_confirm_look"), 1u);
    const object* chooser = g.w().find_first("player_look_choose");
    EXPECT_EQ((std::array{chooser->x, chooser->y}), (std::array{200.0, 270.0}));
    const object* confirm = g.w().find_first("button_confirm_look");
    EXPECT_EQ((std::array{confirm->x, confirm->y}), (std::array{390.0, 200.0}));
}

TEST(look_chooser, each_press_steps_the_look_and_wraps_after_the_last)
{
    test::game_session g;
    to_chooser(g);
    const int n = g.w().assets().image_count("spr_player_look_choose");
    ASSERT_GE(n, 4);
    // The number picked here is later used as the image of the portrait, so both sprites need the
    // same count.
    EXPECT_EQ(n, g.w().assets().image_count("spr_npc_player")) << "the chooser shows the portrait's looks";
    // The look starts at 0 and goes up by one, so with 4 images the presses would give 1, 2, 3 and
    // then 0 again.
    for (int k = 1; k <= n; ++k) {
        g.tap("player_look_choose");
        EXPECT_EQ(g.s().player_look, k % n);
    }
}

TEST(look_chooser, confirm_takes_the_shown_look_and_moves_on_once)
{
    struct flow {
        int presses;
        double look;
    };
    // With no presses, confirm takes look 0, so a player need not touch the character first.
    for (const flow f : {flow{0, 0}, flow{2, 2}}) {
        test::game_session g;
        to_chooser(g);
        for (int i = 0; i < f.presses; ++i) {
            g.tap("player_look_choose");
        }
        g.tap("button_confirm_look");
        EXPECT_EQ(g.s().player_look, f.look);
        EXPECT_EQ(g.w().count("player_look_choose"), 0u);
        EXPECT_EQ(g.w().count("default_choice"), 0u);
        // Confirm's press is handled before the press anywhere here, so frame 2's line runs at once.
        EXPECT_EQ(g.s().current_frame, 3);
        EXPECT_EQ(g.chapter()->character, "player");
        const auto& calls = g.backend().frame.calls();
        // The portrait is found by its sprite name, so the check does not rest on how many calls
        // come before it.
        const auto portrait = std::find_if(calls.begin(), calls.end(),
                                           [](const draw_call& c) { return c.name == "spr_npc_player"; });
        ASSERT_NE(portrait, calls.end());
        EXPECT_EQ(portrait->image, f.look) << "the next player line shows the chosen look";
    }
}

TEST(look_chooser, confirm_with_the_press_anywhere_first_waits_for_the_next_tap)
{
    test::game_session g;
    g.w().set_press_order(press_order::anywhere_first);
    to_chooser(g);
    g.tap("button_confirm_look");
    // The press anywhere comes first, while the chooser still holds the story, and does nothing.
    // Confirm then moves 1 to 2, and nothing is left of that press to run entry 2.
    EXPECT_EQ(g.s().current_frame, 2);
    g.tap_anywhere();
    EXPECT_EQ(g.s().current_frame, 3);
}

TEST(name_prompt, offers_the_current_name_and_stores_the_answer_unchanged)
{
    // Outer spaces, a #, characters beyond ASCII, an empty name and the default itself must all be
    // stored without trimming or replacement.
    const std::string answers[] = {"  Zoë #1 — 花子 😀 ", "", "Player"};
    for (const std::string& answer : answers) {
        test::game_session g;
        to_chooser(g);
        g.tap("button_confirm_look");
        // Queued before the tap because the prompt is asked and answered within it: right
        // afterwards the name is stored, the greeting shows it and the frame is 4.
        g.backend().prompt.queue(answer);
        g.tap_anywhere();
        ASSERT_EQ(g.backend().prompt.history().size(), 1u);
        EXPECT_EQ(g.backend().prompt.history()[0].message, "Enter your name.");
        EXPECT_EQ(g.backend().prompt.history()[0].filled, "Player");
        EXPECT_EQ(g.s().player_name, answer);
        EXPECT_EQ(g.s().current_frame, 4);
        EXPECT_EQ(g.chapter()->character, "story");
        EXPECT_NE(g.chapter()->dialogue.find(answer), std::string::npos) << "the greeting inserts the name";
        g.tap_anywhere();
        EXPECT_NE(g.chapter()->dialogue.find(answer), std::string::npos) << "so does frame 4";
    }
}

TEST(name_prompt, a_name_with_a_hash_breaks_the_tag_where_it_is_drawn_and_is_saved_as_typed)
{
    test::game_session g;
    to_chooser(g);
    g.tap("button_confirm_look");
    g.backend().prompt.queue("Ann#Marie");
    g.tap_anywhere();
    // The tag carries the typed name only on a line spoken by the player, so the story is tapped
    // on until one comes. The tag is drawn last, which is why back() finds it.
    while (g.chapter()->character != "player") {
        g.tap_anywhere();
    }
    const auto& calls = g.backend().frame.calls();
    EXPECT_EQ(calls.back().text, "Ann#Marie");
    // At frame 32 entry 31 has run and the save names chapter 2; one more tap leaves the scene.
    while (g.s().current_frame < 32) {
        g.tap_anywhere();
    }
    const auto doc = ini_document::parse(test::read_text(g.save_file()));
    EXPECT_EQ(doc.value("save1", "player_name"), "Ann#Marie");
    EXPECT_EQ(doc.number("save1", "current_chapter"), 2);
    g.tap_anywhere();
    EXPECT_EQ(g.w().scene(), "myroom_chapter_02");
}

TEST(heads, the_menu_head_keeps_the_look_it_was_created_with_and_names_the_player_only_on_the_menu)
{
    test::game_session g;
    g.s().player_look = 3;
    g.s().player_name = "Ann";
    // The save file gets the same look and name as the state, so the two agree when the menu comes
    // up.
    test::write_text(g.save_file(), "[save1]\nplayer_look=3\nplayer_name=\"Ann\"\n");
    g.enter("myroom_mainmenu");
    const object* head = g.w().find_first("head_player_menu");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->image_number(g.w()), 3);
    // C sets the look in the state back to 0. The head took its image when it was created, so it
    // stays at 3.
    g.key(key_codes::c);
    EXPECT_EQ(g.s().player_look, 0);
    EXPECT_EQ(head->image_number(g.w()), 3) << "a head on screen keeps its image";
    const auto& calls = g.backend().frame.calls();
    const bool named = std::any_of(calls.begin(), calls.end(), [&](const draw_call& c) {
        // The position ties the text to this head: 28 to the left of it and 56 below.
        return c.kind == draw_call::op::text && c.text == "Ann" && c.x == head->x - 28 && c.y == head->y + 56;
    });
    EXPECT_TRUE(named);
    g.enter("myroom_deluxe");
    // A tick draws the new scene, so the calls searched below are no longer those of the menu.
    g.tick();
    const auto& later = g.backend().frame.calls();
    EXPECT_FALSE(std::any_of(later.begin(), later.end(), [](const draw_call& c) { return c.text == "Ann"; }));
}

} // namespace ml
