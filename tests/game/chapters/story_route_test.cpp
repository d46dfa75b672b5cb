/*
 * Plays the story as a player would, from the new game button to the deluxe screen, once for each
 * row of `routes`. For every chapter the frame table says where the choices are and what their
 * options add, the script gives the label at each such frame, and the label finds the letter to
 * press. The chosen effects are summed while the picks are collected, so the final store can be
 * held against start plus sum. One session carries its store from chapter to chapter, so they must
 * be played in order.
 */
#include "tests/game/chapters/chapter_player.hpp"

#include <gtest/gtest.h>

namespace ml::test::chapters {

namespace {

// One way through the story: the letter pressed at each choice, by the
// choice's label, and the values that they must add up to.
struct story_route_case {
    const char* name;
    std::map<std::string, char> letters;
    // Checked right after chapter 4, so that a wrong effect early on can't be hidden by an
    // opposite one in a later chapter.
    double chris_love_after_4;
    double chris_love;
    double chris_friend;
    double isaac_love;
};

const story_route_case routes[] = {
    {"first options",
     {{"harbour", 'a'}, {"help_peter", 'a'}, {"revision", 'a'}, {"winter_ball", 'a'}, {"present", 'a'},
      {"isaac_song", 'a'}, {"midnight_call", 'a'}},
     2, 3, 1, 1},
    {"other options",
     {{"harbour", 'b'}, {"help_peter", 'b'}, {"revision", 'b'}, {"winter_ball", 'b'}, {"present", 'c'},
      {"isaac_song", 'b'}, {"midnight_call", 'b'}},
     -2, -3, 1, 0},
};

// Pads to two digits, so 4 gives "chapter_04" and 10 gives "chapter_10". The result must equal a
// script's object_name as well as name a frame table.
std::string chapter_name(int n)
{
    return n < 10 ? "chapter_0" + std::to_string(n) : "chapter_" + std::to_string(n);
}

} // namespace

TEST(story_route, a_new_game_plays_chapters_1_to_10_in_a_row_and_saves_past_the_last)
{
    for (const story_route_case& c : routes) {
        SCOPED_TRACE(c.name);
        game_session g;
        g.enter("myroom_mainmenu");
        g.tap("button_newgame");
        ASSERT_EQ(g.w().scene(), "myroom_chapter_01");
        // Taken after the new game press, so these are the values that chapter 1 begins with.
        const auto start = numbers_of(g.s());

        std::map<std::string, double> added;
        for (int n = 1; n <= 10; ++n) {
            const frame_table t = load_table(chapter_name(n));
            ASSERT_EQ(g.w().scene(), t.scene) << "the exit before leads here";
            route r;
            r.let_tracks_end = false; // read on: a later music change must stop it
            const chapter_script* script = nullptr;
            for (const chapter_script& s : real_content().chapters.scripts) {
                script = s.object_name == chapter_name(n) ? &s : script;
            }
            ASSERT_NE(script, nullptr) << chapter_name(n);
            for (const auto& [frame, opts] : t.options) {
                // A missing entry and an entry without a label both give an empty string, which
                // the routes don't hold, so either one stops the test below.
                const frame_entry* choice = script->tap_at(frame);
                const std::string label = choice == nullptr ? std::string() : choice->label;
                const auto pick = c.letters.find(label);
                ASSERT_NE(pick, c.letters.end())
                    << script->file << ":" << script->line_of_frame(frame) << ": the choice at frame " << frame
                    << (label.empty() ? " has no label" : " is @" + label) << ", and the route names none";
                const char letter = pick->second;
                r.picks[frame] = letter;
                // 'a' is option 0 and 'c' is option 2. The call to at() throws when the table has
                // no such option, which fails the test instead of reading past the list.
                for (const auto& [field, amount] : opts.at(static_cast<std::size_t>(letter - 'a')).effects) {
                    added[field] += amount;
                }
            }
            chapter_player p(g, t, r, g.s().current_chapter);
            p.play();
            // A fatal failure inside play() returns from play() alone. Without this check the next
            // chapter would start from the wrong scene and bury the first message.
            if (HasFatalFailure()) {
                return;
            }
            if (n == 4) {
                EXPECT_EQ(g.s().chris_love, c.chris_love_after_4);
            }
        }

        EXPECT_EQ(g.w().scene(), "myroom_deluxe");
        EXPECT_EQ(g.s().chris_love, c.chris_love);
        EXPECT_EQ(g.s().chris_friend, c.chris_friend);
        EXPECT_EQ(g.s().isaac_love, c.isaac_love);
        // Every other value keeps its new-game start: only the options taken move one.
        const auto end = numbers_of(g.s());
        for (const auto& [field, value] : end) {
            if (field == "current_frame" || field == "temp_choice") {
                continue;
            }
            double expected = start.at(field) + (added.contains(field) ? added.at(field) : 0);
            // These two don't follow from the options' effects: the chapter ends one past 10, and
            // the look has a fixed final value.
            if (field == "current_chapter") {
                expected = 11;
            } else if (field == "player_look") {
                expected = 2;
            }
            EXPECT_EQ(value, expected) << field;
        }
        const ini_document save = ini_document::parse(read_text(g.save_file()));
        EXPECT_EQ(save.number("save1", "current_chapter"), 11);
        EXPECT_EQ(save.number("save1", "chris_love"), c.chris_love);
        EXPECT_EQ(save.value("save1", "player_name"), "Zephyrine Quill");

        // A later run continues from the save alone.
        game_session later;
        // The file has to be in place before the menu is entered, because the menu loads it.
        // Chapter 11 is past the last one, so continue leads to the deluxe screen.
        write_text(later.save_file(), read_text(g.save_file()));
        later.enter("myroom_mainmenu");
        later.tap("button_continue");
        EXPECT_EQ(later.w().scene(), "myroom_deluxe");
        EXPECT_EQ(later.s().current_chapter, 11);
    }
}

} // namespace ml::test::chapters
