#include "game/runtime/world.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ml {

namespace {

bool has(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

TEST(sprites_ahead, name_what_the_scene_shows_and_the_next_one_once_each)
{
    test::game_session g;
    g.tick();
    const auto splash = g.w().sprites_ahead();
    for (const char* name : {"bg_splash", "spr_splash", "spr_vantor_logo", "spr_title", "bg_menu"}) {
        EXPECT_TRUE(has(splash, name)) << name;
    }
    EXPECT_FALSE(has(splash, "spr_button_quit")) << "two scenes ahead is too far";
    EXPECT_EQ(std::set<std::string>(splash.begin(), splash.end()).size(), splash.size());
    EXPECT_EQ(g.w().scene_sprites("myroom_title"), (std::vector<std::string>{"bg_menu", "spr_title"}));
    EXPECT_TRUE(g.w().scene_sprites("no_such_scene").empty());
}

// Every sprite a chapter draws after a tap was named ahead before it, so the
// window can have it rasterized in time; and every name is a real sprite.
TEST(sprites_ahead, a_chapter_names_each_backdrop_and_portrait_before_it_shows)
{
    test::game_session g;
    g.save("current_chapter = 5");
    g.enter("myroom_mainmenu");
    g.tick(60);
    g.tap("button_continue");
    g.tick();
    ASSERT_EQ(g.w().scene(), "myroom_chapter_05");
    std::set<std::string> shown;
    int taps = 0;
    while (g.w().scene() == "myroom_chapter_05" && taps < 400) {
        const auto ahead = g.w().sprites_ahead();
        for (const std::string& name : ahead) {
            ASSERT_NE(g.w().assets().sprite(name), nullptr) << name;
        }
        if (g.w().find_first("button_choice_a") != nullptr) {
            g.tap("button_choice_a");
        } else {
            g.tap_anywhere();
        }
        ++taps;
        g.tick(12); // the reply timer and the choice buttons
        for (const draw_call& c : g.host().last_frame()) {
            if (c.kind == draw_call::op::sprite && shown.insert(c.name).second) {
                EXPECT_TRUE(has(ahead, c.name)) << c.name << " first drawn after tap " << taps;
            }
        }
    }
    EXPECT_GT(shown.size(), 4u) << "the chapter shows several backdrops and portraits";
}

} // namespace ml
