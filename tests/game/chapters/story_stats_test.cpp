/*
 * Measures small scripts whose word counts can be added up by hand. Each script is written as
 * text, parsed against a tiny catalog and given to measure_game, and the expected sums list their
 * terms in frame order, so a wrong total can be traced to a frame. The cases grow from the words
 * of one text, through the routes of one chapter, to a whole game where one chapter's choice
 * changes what a later one shows.
 */
#include "game/chapters/story_stats.hpp"

#include "game/chapters/chapter_loader.hpp"
#include "game/runtime/asset_catalog.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// The scripts below name just this track and this background.
asset_catalog small_catalog()
{
    asset_catalog a;
    a.add_sound({"bgm_calm_night", "bgm_calm_night.ogg"});
    a.add_sprite({"bg_4", 0, 0, {"x.svg"}, 800, 600, std::nullopt});
    return a;
}

// Puts the header in front of the frames. The number is text so that "none" can be passed, which
// makes the chapter optional.
chapter_script parsed(const std::string& frames, const std::string& number = "2")
{
    const std::string text = "chapter chapter_0" + number + "\nscene myroom_chapter_02\nnumber " + number +
                             "\nnext myroom_chapter_03\nlabel \"Chapter 02\"\ntitle \" Dear Chris\"\n"
                             "music bgm_calm_night\n" +
                             frames;
    chapter_load r = parse_chapter(text, "c.txt", small_catalog());
    // EXPECT is used because ASSERT can't return from a function that has a value to return. After
    // a parse error the caller gets an empty script, with the failure already recorded.
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
    return r.script.value_or(chapter_script{});
}

} // namespace

TEST(story_stats, counts_words_as_drawn)
{
    // A # parts words as a space does, while an inserted name joins whatever touches it:
    // "{name}{name}" is one word, and so is "{name}." with its full stop.
    const struct {
        const char* text;
        int words;
    } cases[] = {
        {"", 0},
        {"One.", 1},
        {"  two   words ", 2},
        {"broken#line", 2},
        {"It's {name}.", 2},
        {"{name}{name}", 1},
        {"Hello, {name} and you", 4},
        {"Zoë's café", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_words(parse_story_text(c.text)), c.words) << c.text;
    }
}

// The default is 200 words a minute, or 0.3 seconds a word: one word rounds down to 0:00, two make
// 0.6 and round up. 8565 words take 2569.5 seconds, so the half rounds up to 42:50.
TEST(story_stats, reading_time_rounds_to_the_second)
{
    EXPECT_EQ(reading_time(0), "0:00");
    EXPECT_EQ(reading_time(200), "1:00");
    EXPECT_EQ(reading_time(1), "0:00");
    EXPECT_EQ(reading_time(2), "0:01");
    EXPECT_EQ(reading_time(8565), "42:50");
    EXPECT_EQ(reading_time(100, 100), "1:00");
}

TEST(story_stats, routes_follow_the_latest_option_through_replies_and_variants)
{
    // Option b has the longest reply, but c's variant line makes c the longest route;
    // a is the shortest. The second choice's options are the same length.
    const chapter_script s = parsed(R"(
0  line    story  bg 4  "One two three."
1  choice  story  "Which?"
     a "A"
     b "B"
     c "C"
2  reply   story
     a  "a"
     b  "b b b"
     c  "c c"
3  variant
     a  story  ""
     b  story  "b"
     c  story  "c c c"
4  choice  story  "Again?"
     a "A"
     b "B"
5  reply   story
     a  "x"
     b  "y"
6  line    story  "End words here."
7  end
8  exit
)");
    const chapter_stats c = measure_game({s}).chapters.at(0);
    // Three options at the first choice times two at the second.
    EXPECT_EQ(c.routes, 6);
    EXPECT_EQ(c.choice_lines, 3);
    EXPECT_FALSE(c.optional);
    // 3 + 1 + reply + variant + 1 + 1 + 3
    EXPECT_EQ(c.shortest.words, 3 + 1 + 1 + 0 + 1 + 1 + 3);
    EXPECT_EQ(c.shortest.lines, 6) << "an empty variant text shows no line";
    // Reply and variant together give a 1 + 0 words, b 3 + 1 and c 2 + 3, so c wins although b has
    // the longest reply.
    EXPECT_EQ(c.longest.words, 3 + 1 + 2 + 3 + 1 + 1 + 3);
    EXPECT_EQ(c.longest.lines, 7);
    // Written text counts every reply and variant once, whichever route shows it, but not the
    // labels on the options. The empty variant adds no line, hence 2 for that frame.
    EXPECT_EQ(c.written.words, 3 + 1 + (1 + 3 + 2) + (0 + 1 + 3) + 1 + 2 + 3);
    EXPECT_EQ(c.written.lines, 1 + 1 + 3 + 2 + 1 + 2 + 1);
}

TEST(story_stats, a_chapter_without_choices_has_one_route_and_the_whole_game_adds_up)
{
    const chapter_script plain = parsed("0 line story bg 4 \"Four words in here.\"\n1 line player \"Two more.\"\n"
                                        "2 end\n3 exit\n");
    const chapter_stats c = measure_game({plain}).chapters.at(0);
    EXPECT_EQ(c.routes, 1);
    EXPECT_EQ(c.shortest.words, 6);
    EXPECT_EQ(c.longest.words, 6);
    EXPECT_EQ(c.choice_lines, 0);

    chapter_script extra = parsed("0 line story bg 4 \"Extra.\"\n1 end\n2 exit\n", "none");
    // The helper would have left the name as "chapter_0none".
    extra.object_name = "chapter_orbisk";
    const game_stats g = measure_game({plain, extra});
    EXPECT_TRUE(g.chapters.at(1).optional);
    EXPECT_EQ(g.routes, 2);
    const std::string report = stats_report(g);
    // Whole game: written 7 words; the shortest route skips the optional chapter.
    EXPECT_NE(report.find("whole game                            3       7       2       6   0:02       3       7   0:02"),
              std::string::npos)
        << report;
}

TEST(story_stats, an_echo_reads_the_store_each_route_brings_from_earlier_chapters)
{
    // Chapter 2 sets chris_love; chapter 3's echo is long only when it is above zero,
    // and its own choice picks the echo's short text when taken first.
    const chapter_script two = parsed(R"(
0  line    story  bg 4  "Start."
1  choice  story  "Kiss?"
     a "Kiss"    chris_love +1
     b "Reject"  chris_love -1
2  reply   story
     a  "Yes."
     b  "No way."
3  end
4  exit
)");
    const chapter_script three = parsed(R"(
0  line    story  bg 4  "Later."
1  line    Chris
     if chris_love > 0     "You came back after all, and I am glad."
     else                  "Oh."
2  end
3  exit
)",
                                        "3");
    const chapter_script orbisk = parsed(R"(
0  line    story  bg 4
     if chris_love < 0  "Alone again."
     else               "Chips."
1  end
2  exit
)",
                                         "none");
    // Chapter 3 is passed before chapter 2 on purpose: the results keep the order given, while the
    // routes still play chapter 2 first, or the echo would not see what its choice set.
    const game_stats g = measure_game({three, orbisk, two});
    const chapter_stats& c3 = g.chapters.at(0);
    EXPECT_EQ(c3.echo_lines, 1);
    EXPECT_EQ(c3.written.words, 1 + 9 + 1);
    EXPECT_EQ(c3.shortest.words, 1 + 1);
    EXPECT_EQ(c3.longest.words, 1 + 9);
    // Kiss is chapter 2's shorter route but brings the long echo; Reject's route is the
    // shortest of the game, longer than the two chapters' shortest put together (3 + 2).
    EXPECT_EQ(g.chapters.at(2).shortest.words, 3);
    // Reject gives 4 words and then "Later." and "Oh.", 6 in all. Kiss gives 3, but chris_love is
    // then 1 and the echo brings 10 more, 13 in all.
    EXPECT_EQ(g.shortest.words, (1 + 1 + 2) + (1 + 1));
    EXPECT_EQ(g.shortest.lines, 5);
    EXPECT_EQ(g.longest.words, (1 + 1 + 1) + (1 + 9) + 2) << "the optional chapter's longest text is taken";
    const chapter_stats& arcade = g.chapters.at(1);
    EXPECT_EQ(arcade.shortest.words, 1);
    EXPECT_EQ(arcade.longest.words, 2) << "read against the stores after each chapter";
    EXPECT_EQ(g.echo_lines, 2);
}

} // namespace ml
