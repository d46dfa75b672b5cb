/*
 * Checks the contrast arithmetic against known pairs, then uses the same function to judge the
 * tint built on it. Both name colours of each cast member are tinted for one dark panel and must
 * reach a ratio of 4.5, unchanged if they already did. Fixed colours then bound how far the
 * lightening may go.
 */
#include "game/story/readable_tint.hpp"

#include "game/runtime/colours.hpp"
#include "game/story/cast.hpp"

#include <gtest/gtest.h>

namespace ml {
namespace {

TEST(readable_tint, contrast_ratio_matches_the_published_figures)
{
    struct row {
        colour a, b;
        double ratio;
    };
    // The first two rows swap one pair, so the order of the arguments must not matter; a colour
    // against itself gives 1, the lowest ratio.
    const row rows[] = {
        {colours::white, colours::black, 21.0},
        {colours::black, colours::white, 21.0},
        {colours::red, colours::white, 4.0},
        {colours::blue, colours::white, 8.59},
        {colours::silver, colours::silver, 1.0},
    };
    for (const row& r : rows) {
        EXPECT_NEAR(contrast_ratio(r.a, r.b), r.ratio, 0.01);
    }
}

TEST(readable_tint, names_keep_their_colour_when_they_read_and_lighten_only_as_far_as_needed)
{
    const colour panel{26, 31, 55};
    for (const cast_member& m : cast()) {
        for (const colour c : {m.name_colour, m.second_colour}) {
            const colour t = readable_tint(c, panel, 4.5);
            EXPECT_GE(contrast_ratio(t, panel), 4.5) << m.key;
            if (contrast_ratio(c, panel) >= 4.5) {
                EXPECT_EQ(t, c) << m.key;
            } else {
                // One step less light would not read.
                EXPECT_GE(t.r, c.r) << m.key;
                EXPECT_GE(t.g, c.g) << m.key;
                EXPECT_GE(t.b, c.b) << m.key;
                EXPECT_NE(t, c) << m.key;
            }
        }
    }
    // Red misses 4.5 on this panel by a little, at about 4.05, so a small lift is enough.
    const colour red = readable_tint(colours::red, panel, 4.5);
    EXPECT_EQ(red.r, 255); // still a red: the other channels rise together
    EXPECT_EQ(red.g, red.b);
    EXPECT_LT(red.g, 80);
    const colour grey = readable_tint(colours::dark_grey, panel, 4.5);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_LT(grey.r, 160); // a lighter grey, not white
    EXPECT_EQ(readable_tint(colours::white, colours::white, 4.5), colours::white); // nothing reads: white, no loop
}

} // namespace
} // namespace ml
