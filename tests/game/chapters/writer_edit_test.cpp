// A writer's edits as tests: what a new chapter needs, and what a chapter test
// says when a shipped chapter no longer matches the game's tables.

#include "game/chapters/chapter_loader.hpp"
#include "tests/game/chapters/table_match.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml::test::chapters {

namespace {

const chapter_script& shipped(const std::string& object)
{
    for (const chapter_script& s : real_content().chapters.scripts) {
        if (s.object_name == object) {
            return s;
        }
    }
    ADD_FAILURE() << "no script " << object;
    return real_content().chapters.scripts.front();
}

// Lines of a text, inserted before its line `before` (1-based).
std::string insert_lines(const std::string& text, int before, const std::string& lines)
{
    std::size_t at = 0;
    for (int n = 1; n < before; ++n) {
        at = text.find('\n', at) + 1;
    }
    return text.substr(0, at) + lines + text.substr(at);
}

} // namespace

// Four frames after chapter 2's frame 13, as the writer who found the old
// format wanting wrote them.
const std::string four_frames = "line    Chris          \"You're staring at the stage.\"\n"
                                "line    player         \"I'm listening. There's a difference.\"\n"
                                "line    story          \"Isaac finishes. Nobody claps, and then everybody does.\"\n"
                                "line    Chris          \"Same time next Thursday?\"\n";

std::string chapter_two_with_four_frames()
{
    const chapter_script& two = shipped("chapter_02");
    return insert_lines(read_text(std::string(ML_ASSETS_DIR) + "/chapters/chapter_02.txt"), two.line_of_frame(14),
                        four_frames);
}

TEST(writer_edit, a_new_chapter_without_numbers_checks_and_plays_its_choice_by_label)
{
    const std::string text = read_text(std::string(ML_SOURCE_DIR) + "/tests/data/writer/new_chapter.txt");
    const chapter_load r = parse_chapter(text, "new_chapter.txt", real_content().assets);
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_EQ(r.script->frame_of_label("chips"), 2);
    EXPECT_EQ(r.script->exit_frame, 7);

    for (const char letter : {'a', 'b'}) {
        SCOPED_TRACE(std::string("option ") + letter);
        const auto content = content_with({text});
        game_session g(*content);
        g.enter("myroom_chapter_09");
        const double friend_before = g.s().chris_friend;
        g.tap_anywhere(); // the title card
        EXPECT_EQ(g.chapter()->dialogue, "The desk, the lamp, a clean sheet. Peter's birthday is on Saturday.");
        g.tap_anywhere();
        g.tap_anywhere();
        EXPECT_EQ(g.chapter()->dialogue, "What does Peter want on his birthday chips?");
        g.tap(std::string("button_choice_") + letter);
        g.tick(10);
        EXPECT_EQ(g.chapter()->dialogue, letter == 'a' ? "Salt, and far too much of it."
                                                       : "Vinegar, until the whole room smells of it.");
        g.tap_anywhere();
        EXPECT_EQ(g.chapter()->dialogue, letter == 'a' ? "Salt. You remembered." : "Vinegar. You remembered.");
        EXPECT_EQ(g.s().chris_friend, friend_before + (letter == 'a' ? 1 : 0));
    }
}

TEST(writer_edit, four_frames_added_to_a_shipped_chapter_fail_its_test_naming_the_frame_and_why)
{
    const std::string file = "chapter_02.txt";
    const chapter_load r = parse_chapter(chapter_two_with_four_frames(), file, real_content().assets);
    ASSERT_TRUE(r.errors.empty()) << "the edit itself is sound: " << r.errors.front();
    const int line = shipped("chapter_02").line_of_frame(14);
    const std::vector<std::string> said = table_mismatches(load_table("chapter_02"), *r.script);
    ASSERT_GE(said.size(), 2u);

    // First the frame where the script and the table part, then the count.
    EXPECT_NE(said[1].find("the script has 56 frames and tests/data/chapters/chapter_02.frames 52 (4 more)"),
              std::string::npos)
        << said[1];
    const std::string frame_14 = file + ":" + std::to_string(line) +
                                 ": frame 14 is a line by Chris, and tests/data/chapters/chapter_02.frames:";
    EXPECT_EQ(said[0].rfind(frame_14, 0), 0u) << said[0];
    EXPECT_NE(said[0].find("has a line by story with bg 4 there"), std::string::npos) << said[0];
    // The choice the table has at frame 23 is four frames on now, and that is said too.
    EXPECT_NE(said.back().find("the table's choice at frame 23 (\"Kiss\" ...) is a line by"), std::string::npos)
        << said.back();
    // The shipped chapter itself matches.
    EXPECT_TRUE(table_mismatches(load_table("chapter_02"), shipped("chapter_02")).empty());
}

} // namespace ml::test::chapters
