#include "game/runtime/world.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ml {

namespace {

bool has(const std::vector<sprite_image>& list, const sprite_image& image)
{
    return std::find(list.begin(), list.end(), image) != list.end();
}

} // namespace

TEST(sprites_ahead, name_what_the_scene_shows_and_the_next_one_once_each)
{
    test::game_session g;
    g.tick();
    const auto splash = g.w().sprites_ahead();
    for (const char* name : {"bg_splash", "spr_splash", "spr_vantor_logo", "spr_title", "bg_menu"}) {
        EXPECT_TRUE(has(splash, sprite_image(name))) << name;
    }
    EXPECT_FALSE(has(splash, sprite_image("spr_button_quit"))) << "two scenes ahead is too far";
    std::set<std::pair<std::string, int>> once;
    for (const sprite_image& s : splash) {
        EXPECT_TRUE(once.insert({s.name, s.image}).second) << s.name << " named twice";
    }
    EXPECT_EQ(g.w().scene_sprites("myroom_title"), (std::vector<std::string>{"bg_menu", "spr_title"}));
    EXPECT_TRUE(g.w().scene_sprites("no_such_scene").empty());
}

// Every sprite image a chapter draws after a tap was named ahead before it, so
// the window can have it rasterized in time, and stays named while it shows, so
// it is not let go; every name is a real sprite. The player's portrait is named
// in the look chosen, not the first.
TEST(sprites_ahead, a_chapter_names_each_backdrop_and_portrait_before_and_while_it_shows)
{
    test::game_session g;
    g.save("current_chapter = 5");
    g.enter("myroom_mainmenu");
    g.tick(60);
    g.tap("button_continue");
    g.tick();
    ASSERT_EQ(g.w().scene(), "myroom_chapter_05");
    g.s().player_look = 3;
    std::set<std::pair<std::string, int>> shown;
    int taps = 0;
    bool player_shown = false;
    while (g.w().scene() == "myroom_chapter_05" && taps < 400) {
        const auto ahead = g.w().sprites_ahead();
        for (const sprite_image& s : ahead) {
            ASSERT_NE(g.w().assets().sprite(s.name), nullptr) << s.name;
            ASSERT_LT(s.image, g.w().assets().image_count(s.name)) << s.name;
        }
        if (g.w().find_first("button_choice_a") != nullptr) {
            g.tap("button_choice_a");
        } else {
            g.tap_anywhere();
        }
        ++taps;
        g.tick(12); // the reply timer and the choice buttons
        const auto now = g.w().sprites_ahead();
        for (const draw_call& c : g.host().last_frame()) {
            if (c.kind != draw_call::op::sprite) {
                continue;
            }
            const sprite_image drawn(c.name, c.image);
            player_shown = player_shown || c.name == "spr_npc_player";
            EXPECT_TRUE(has(now, drawn)) << c.name << ":" << c.image << " drawn but not named after tap " << taps;
            if (shown.insert({c.name, c.image}).second) {
                EXPECT_TRUE(has(ahead, drawn)) << c.name << ":" << c.image << " first drawn after tap " << taps;
            }
        }
    }
    EXPECT_GT(shown.size(), 4u) << "the chapter shows several backdrops and portraits";
    EXPECT_TRUE(player_shown);
    EXPECT_EQ(shown.count({"spr_npc_player", 0}), 0u) << "the look chosen is drawn, not the first";
}

} // namespace ml
