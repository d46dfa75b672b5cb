#include "tests/game/chapters/chapter_player.hpp"

#include <gtest/gtest.h>

namespace ml::test::chapters {

namespace {

// One way through the story: the letters pressed at each chapter's choices,
// in frame order, and the values that they must add up to.
struct story_route_case {
    const char* name;
    std::map<int, std::string> letters; // chapter number -> options in frame order
    double chris_love_after_4;
    double chris_love;
    double chris_friend;
    double isaac_love;
};

const story_route_case routes[] = {
    {"first options", {{2, "a"}, {3, "a"}, {4, "aa"}, {6, "a"}, {7, "a"}, {8, "a"}}, 2, 3, 1, 1},
    {"other options", {{2, "b"}, {3, "b"}, {4, "bb"}, {6, "c"}, {7, "b"}, {8, "b"}}, -2, -3, 1, 0},
};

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
        const auto start = numbers_of(g.s());

        std::map<std::string, double> added;
        for (int n = 1; n <= 10; ++n) {
            const frame_table t = load_table(chapter_name(n));
            ASSERT_EQ(g.w().scene(), t.scene) << "the exit before leads here";
            route r;
            r.let_tracks_end = false; // read on: a later music change must stop it
            std::size_t i = 0;
            for (const auto& [frame, opts] : t.options) {
                const char letter = c.letters.at(n).at(i++);
                r.picks[frame] = letter;
                for (const auto& [field, amount] : opts.at(static_cast<std::size_t>(letter - 'a')).effects) {
                    added[field] += amount;
                }
            }
            chapter_player p(g, t, r, g.s().current_chapter);
            p.play();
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
        write_text(later.save_file(), read_text(g.save_file()));
        later.enter("myroom_mainmenu");
        later.tap("button_continue");
        EXPECT_EQ(later.w().scene(), "myroom_deluxe");
        EXPECT_EQ(later.s().current_chapter, 11);
    }
}

} // namespace ml::test::chapters
