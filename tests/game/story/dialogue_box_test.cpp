/*
 * Puts a speaker and a text into a running chapter, draws it once into the recording frame, and
 * compares the recorded calls by position. The order of the calls is part of what is checked: box
 * fill, outline, text, then portrait and name tag for speakers in the cast. The last test goes
 * through normal ticks instead, to reach the title card of a chapter that has just been entered.
 */
#include "game/story/dialogue_box.hpp"

#include "game/story/cast.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// The session must be in a chapter, since the chapter object is used without a check. Frame 5
// keeps the drawing off the title card seen at the chapter's start, and clearing the frame first
// leaves only this one draw in the result. The calls are returned as a copy, so they outlast the
// next draw.
std::vector<draw_call> draw(test::game_session& g, const std::string& speaker, const std::string& text)
{
    chapter_runner* c = g.chapter();
    c->character = speaker;
    c->dialogue = text;
    g.s().current_frame = 5;
    g.backend().frame.clear();
    c->on_draw(g.w(), g.backend().frame);
    return g.backend().frame.calls();
}

} // namespace

TEST(dialogue_box, draws_the_box_then_the_text_then_the_portrait_and_name_tag)
{
    test::game_session g;
    g.enter("myroom_chapter_05");
    const auto calls = draw(g, "Sid", "Hello.#Again.");
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, draw_call::op::round_rect);
    EXPECT_TRUE(calls[0].filled);
    EXPECT_EQ(calls[0].opacity, 0.65);
    EXPECT_EQ(calls[0].colours.top_left, colours::blue);
    EXPECT_EQ((std::array{calls[0].x, calls[0].y, calls[0].x2, calls[0].y2}), (std::array{1.0, 1.0, 799.0, 124.0}));
    EXPECT_FALSE(calls[1].filled);
    EXPECT_EQ(calls[1].colours.top_left, colours::silver);
    const draw_call& text = calls[2];
    EXPECT_EQ(text.name, "font_dialogue");
    // The # reaches the frame as it stands; the box does not split the text itself.
    EXPECT_EQ(text.text, "Hello.#Again.");
    EXPECT_EQ((std::array{text.x, text.y, text.wrap, text.sep}), (std::array{16.0, 24.0, 775.0, 24.0}));
    EXPECT_EQ(text.colours, corner_colours::crossed(colours::white, colours::silver));
    EXPECT_EQ(calls[3].name, "spr_npc_sid");
    EXPECT_EQ((std::array{calls[3].x, calls[3].y}), (std::array{664.0, 336.0}));
    EXPECT_EQ(calls[4].text, "Sid");
    EXPECT_EQ(calls[4].name, "font_dialogue") << "the tag uses the font the box set";
    EXPECT_EQ((std::array{calls[4].x, calls[4].y}), (std::array{16.0, 2.0}));
    EXPECT_EQ(calls[4].colours, corner_colours::crossed(colours::red, colours::orange));
}

TEST(dialogue_box, speakers_outside_the_cast_draw_like_the_narrator)
{
    test::game_session g;
    g.enter("myroom_chapter_05");
    // Three calls are the fill, the outline and the text, with no portrait or tag. Keys match by
    // case, so "chris" counts as unknown although "Chris" is a speaker.
    for (const char* key : {"story", "Story", "chris", "Nobody", ""}) {
        EXPECT_EQ(draw(g, key, "Line").size(), 3u) << key;
    }
    EXPECT_TRUE(draw(g, "story", "").empty()) << "the end card: nothing over the backdrop";
}

TEST(dialogue_box, name_tags_follow_the_cast_table)
{
    test::game_session g;
    g.enter("myroom_chapter_05");
    struct row {
        const char* key;
        const char* tag;
        colour a;
    };
    // The tag is a text of its own and need not equal the key, as "Langley" shows.
    const row rows[] = {{"Langley", "Professor Langley", colours::red},
                        {"Jacob", "Jacob", colours::dark_grey},
                        {"Anna", "Anna", colours::yellow},
                        {"Isaac", "Isaac", colours::cyan}};
    for (const row& r : rows) {
        const auto calls = draw(g, r.key, "x");
        EXPECT_EQ(calls.back().text, r.tag);
        EXPECT_EQ(calls.back().colours, corner_colours::crossed(r.a, colours::silver));
    }
    // The player's tag comes from the session's name instead of a fixed text. With an empty name
    // the tag call is still made, so the portrait stays at index 3 and the tag at 4.
    g.s().player_name = "";
    const auto calls = draw(g, "player", "x");
    EXPECT_EQ(calls[3].name, "spr_npc_player");
    EXPECT_EQ((std::array{calls[3].x, calls[3].y}), (std::array{136.0, 336.0}));
    EXPECT_EQ(calls[4].text, "") << "an empty name draws an empty tag";
    EXPECT_EQ(calls[4].colours, corner_colours::crossed(colours::green, colours::silver));
}

TEST(dialogue_box, any_saved_look_draws_a_real_image_the_same_way_every_time)
{
    test::game_session g;
    g.enter("myroom_chapter_05");
    const int n = g.w().assets().image_count("spr_npc_player");
    ASSERT_GE(n, 6);
    // A look outside the images wraps round, negative ones from the end: with 6 images 99 gives 3
    // and -3 gives 3. A fraction is dropped, so 2.7 gives 2. The -1 beside 1e300 is a marker, not
    // an image: for that look only the range and a repeatable result are checked.
    const std::pair<double, int> looks[] = {{2, 2}, {99, 99 % n}, {-3, n - 3}, {-1, n - 1}, {1e300, -1}, {2.7, 2}};
    for (const auto& [look, image] : looks) {
        g.s().player_look = look;
        const int drawn = draw(g, "player", "x")[3].image;
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, n);
        if (image >= 0) {
            EXPECT_EQ(drawn, image) << look;
        }
        EXPECT_EQ(draw(g, "player", "x")[3].image, drawn) << "stable for " << look;
    }
}

TEST(dialogue_box, the_title_card_draws_both_lines_and_makes_the_look_whole)
{
    test::game_session g;
    g.enter("myroom_chapter_05");
    // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. This writes the rounded
    // look back to the state, unlike the portrait, which only picks an image from it.
    const std::pair<double, double> looks[] = {{2.4, 2}, {2.6, 3}, {2.5, 2}, {3.5, 4}, {-0.4, 0}};
    for (const auto& [look, whole] : looks) {
        g.s().player_look = look;
        g.tick();
        EXPECT_EQ(g.s().player_look, whole) << look;
    }
    // Five ticks have run, yet three calls are expected, because the frame holds only the calls of
    // the latest tick.
    const auto& calls = g.backend().frame.calls();
    ASSERT_EQ(calls.size(), 3u); // backdrop, number, title
    EXPECT_EQ(calls[0].name, "bg_chapter");
    EXPECT_EQ(calls[1].name, "font_chapter");
    EXPECT_EQ(calls[1].text, "Chapter 05");
    EXPECT_EQ((std::array{calls[1].x, calls[1].y}), (std::array{300.0, 130.0}));
    EXPECT_EQ(calls[2].name, "font_chapter_title");
    EXPECT_EQ(calls[2].text, " Dear Jacob");
    EXPECT_EQ((std::array{calls[2].x, calls[2].y}), (std::array{270.0, 230.0}));
}

} // namespace ml
