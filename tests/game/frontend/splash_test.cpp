/*
 * Plays the splash and title scenes tick by tick and checks what is drawn, what is heard and which
 * scene follows. A new session starts on the splash; left alone, it reaches the title on tick 521,
 * while a release or key seven takes it there at once, which the title tests use as a shortcut.
 * From the title a tap leads to the main menu, and the back key either ends the game or, in a
 * chapter, starts it over. Expected times are counted in ticks from the start of the session.
 */
#include "game/frontend/splash.hpp"

#include "game/runtime/colours.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ml {

namespace {

using session = test::game_session;

using heard_by_tick = std::map<std::uint64_t, std::vector<std::string>>;

} // namespace

TEST(splash, runs_its_veils_and_studio_sounds_on_the_tick_and_hands_over_at_521)
{
    session g;
    const splash* sp = g.w().find_first_of<splash>();
    ASSERT_NE(sp, nullptr);
    heard_by_tick sounds;
    std::map<std::string, int> first; // the first tick at which each thing is seen
    // Keeps the earliest tick for a name and ignores later ones, so a condition may stay true or
    // come and go without moving its entry.
    auto seen = [&](const std::string& what, bool now, int t) {
        if (now && first.count(what) == 0) {
            first[what] = t;
        }
    };
    // Tick 520 is the last one on the splash. The scene is asserted on every tick, so leaving
    // early stops the test at the tick where it happens.
    for (int t = 1; t <= 520; ++t) {
        g.tick();
        ASSERT_EQ(g.w().scene(), "myroom_splash") << "tick " << t;
        if (!g.heard().empty()) {
            sounds[t] = g.heard();
        }
        seen("image rises", sp->opacity > 0, t);
        seen("image drawn", g.drawn("spr_splash") != nullptr, t);
        seen("white veil gone", g.rects_of(colours::white) == 0, t);
        seen("black veil rises", sp->show_black > 0, t);
        seen("black veil drawn", g.rects_of(colours::black) == 1, t);
        // The fade starts at 0.01 on tick 41. A hundredth more per tick gives 1.00 on tick 140,
        // the hundredth step.
        if (t == 41) {
            EXPECT_NEAR(g.drawn("spr_splash")->opacity, 0.01, 1e-9);
        }
        if (t == 140) {
            EXPECT_NEAR(sp->opacity, 1, 1e-9) << "the logo is opaque about 100 ticks after it appears";
        }
    }
    // Comparing the whole map also catches a thing that was never seen, because its entry would be
    // missing.
    EXPECT_EQ(first, (std::map<std::string, int>{{"image rises", 41},
                                                  {"image drawn", 41},
                                                  {"white veil gone", 200},
                                                  {"black veil rises", 401},
                                                  {"black veil drawn", 401}}));
    EXPECT_EQ(sounds, (heard_by_tick{{15, {"play bgm_vantor"}}, {210, {"play sfx_vantor"}}}));
    EXPECT_NEAR(sp->scale_x, 1.52, 0.002);
    EXPECT_NEAR(sp->scale_y, 1.52, 0.002);
    // The black veil began on tick 401 and is still just short of opaque on the last splash tick.
    EXPECT_NEAR(sp->show_black, 0.97, 0.011);

    // This is tick 521. The studio sounds are stopped before the menu loop starts, and the order
    // of the two entries is part of the check.
    g.tick();
    EXPECT_EQ(g.w().scene(), "myroom_title");
    EXPECT_EQ(g.heard(), (std::vector<std::string>{"stop_all", "loop bgm_menu"}));
}

TEST(splash, the_logo_blocks_drift_apart_and_fade_out)
{
    session g;
    const object* left = g.w().find_first("vantor_blocks_left");
    const object* right = g.w().find_first("vantor_blocks_right");
    ASSERT_TRUE(left && right);
    const double left_x = left->x;
    const double right_x = right->x;
    // The positions are read while the blocks still exist. After the next 110 ticks the world no
    // longer finds them, so the two pointers must not be used beyond that point.
    g.tick(100);
    EXPECT_GT(left->x, left_x) << "the left block travels to the right";
    EXPECT_LT(right->x, right_x);
    EXPECT_NEAR(left->opacity, 0.5, 1e-9);
    g.tick(110);
    EXPECT_EQ(g.w().count("vantor_blocks_left"), 0u);
    EXPECT_EQ(g.w().count("vantor_blocks_right"), 0u);
    EXPECT_EQ(g.w().scene(), "myroom_splash");
}

TEST(splash, a_release_or_key_seven_leaves_at_once_and_no_studio_sound_follows)
{
    struct leave_case {
        const char* what;
        std::vector<input_event> events;
    };
    const leave_case cases[] = {
        {"release", {input_event::release(10, 10)}},
        {"tap", {input_event::press(400, 300), input_event::release(400, 300)}},
        {"key 7", {input_event::key(key_codes::seven)}},
    };
    for (const leave_case& c : cases) {
        session g;
        g.step(c.events);
        EXPECT_EQ(g.w().scene(), "myroom_title") << c.what;
        // 300 ticks run well past 15 and 210, the ticks at which a splash left alone plays its two
        // sounds. The whole session's sounds are compared, so a late one would show up.
        g.tick(300);
        EXPECT_EQ(g.all_heard(), (std::vector<std::string>{"stop_all", "loop bgm_menu"})) << c.what;
    }
}

TEST(splash, a_press_alone_does_not_leave)
{
    session g;
    // This step is itself a tick, so the 14 that follow end on tick 15, where the studio music is
    // due. Hearing it shows that the press did not disturb the splash's timing.
    g.step({input_event::press(400, 300)});
    g.tick(14);
    EXPECT_EQ(g.w().scene(), "myroom_splash");
    EXPECT_EQ(g.heard(), std::vector<std::string>{"play bgm_vantor"});
}

TEST(splash, leaving_early_hands_the_studio_music_over_to_the_menu_music)
{
    session g;
    // Twenty ticks are enough for the studio music, due on tick 15, to be playing when the tap
    // comes.
    g.tick(20);
    g.tap(400, 300);
    EXPECT_EQ(g.w().scene(), "myroom_title");
    EXPECT_EQ(g.heard(), (std::vector<std::string>{"stop_all", "loop bgm_menu"}));
    // Exactly one sound may be left playing: the studio music must be gone, not merely covered by
    // the menu loop.
    ASSERT_EQ(g.backend().sound.now_playing().size(), 1u);
    EXPECT_EQ(g.backend().sound.now_playing()[0].name, "bgm_menu");
    EXPECT_TRUE(g.backend().sound.now_playing()[0].loop);
}

// The screen asks to end and the store asks to restart in the same tick; the end wins.
TEST(splash, the_back_key_ends_the_game_on_the_splash_and_on_the_title)
{
    for (const bool on_title : {false, true}) {
        session g;
        g.tick(30);
        if (on_title) {
            g.key(key_codes::seven);
            g.tick(5);
        }
        // By now the session has run 30 ticks on the splash, or has also moved to the title and
        // spent 5 ticks there. Both places must end the game and leave no save file behind.
        g.key(key_codes::backspace);
        EXPECT_TRUE(g.w().is_ended()) << (on_title ? "title" : "splash");
        const auto& requests = g.backend().proc.requests;
        EXPECT_NE(std::find(requests.begin(), requests.end(), "end"), requests.end());
        const std::uint64_t ticks = g.w().ticks();
        g.tick(600);
        EXPECT_EQ(g.w().ticks(), ticks) << "an ended game runs no more ticks";
        EXPECT_FALSE(std::filesystem::exists(g.save_file()));
    }
}

TEST(splash, the_back_key_mid_chapter_brings_back_a_fresh_splash_and_saves_nothing)
{
    session g;
    g.key(key_codes::seven);
    g.tap(400, 300);
    ASSERT_EQ(g.w().scene(), "myroom_mainmenu");
    const object* newgame = g.w().find_first("button_newgame");
    ASSERT_NE(newgame, nullptr);
    // The button is tapped at the centre of the press area it reports, so the test keeps working
    // if the button is moved.
    const auto a = newgame->press_area(g.w());
    g.tap(a->centre_x(), a->centre_y());
    ASSERT_EQ(g.w().scene(), "myroom_chapter_01");
    g.tap(400, 60);
    g.tap(400, 60);
    // Some progress must exist before the back key, or finding zeros afterwards would prove
    // nothing about the restart.
    ASSERT_GT(g.s().current_frame, 0);
    g.s().chris_love = 3;
    // Ad calls add up over the session. Remembering the count lets the slice below hold just the
    // calls made by the restart.
    const std::size_t ads_before = g.backend().ad.calls.size();

    g.key(key_codes::backspace);
    EXPECT_FALSE(g.w().is_ended());
    EXPECT_EQ(g.w().scene(), "myroom_splash");
    EXPECT_EQ(g.s().current_frame, 0);
    EXPECT_EQ(g.s().chris_love, 0);
    EXPECT_EQ(g.s().current_chapter, 1);
    EXPECT_FALSE(std::filesystem::exists(g.save_file()));
    const std::vector<std::string> ads(g.backend().ad.calls.begin() + static_cast<std::ptrdiff_t>(ads_before),
                                       g.backend().ad.calls.end());
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0], "remove_banner");
    EXPECT_EQ(ads[1], "init " + test::real_content().config.ad_unit) << "the new store starts the ads again";

    // The new splash must run the full timetable from its own beginning: sounds on ticks 15 and
    // 210, the title on 521. Time spent in the old game must not shorten it.
    heard_by_tick sounds;
    for (int t = 1; t <= 521; ++t) {
        g.tick();
        if (!g.heard().empty()) {
            sounds[t] = g.heard();
        }
        ASSERT_EQ(g.w().scene(), t < 521 ? "myroom_splash" : "myroom_title") << "tick " << t;
    }
    EXPECT_EQ(sounds, (heard_by_tick{{15, {"play bgm_vantor"}},
                                     {210, {"play sfx_vantor"}},
                                     {521, {"stop_all", "loop bgm_menu"}}}));
}

TEST(title, a_press_anywhere_laughs_and_enters_the_menu_in_the_same_tick_with_the_music_running_on)
{
    // One point is in the middle and the other near a corner, to show that the press needs no
    // particular target.
    for (const auto& [x, y] : {std::pair{400.0, 300.0}, std::pair{5.0, 595.0}}) {
        session g;
        g.key(key_codes::seven);
        g.tick(10);
        g.tap(x, y);
        EXPECT_EQ(g.w().scene(), "myroom_mainmenu") << x << "," << y;
        EXPECT_EQ(g.heard(), std::vector<std::string>{"play sfx_girl_laugh"})
            << "the menu neither stops nor restarts bgm_menu";
        // The laugh may still be playing next to the music, so the list is not held to one entry;
        // the looping music must be its first.
        const auto& playing = g.backend().sound.now_playing();
        ASSERT_FALSE(playing.empty());
        EXPECT_EQ(playing[0].name, "bgm_menu");
        EXPECT_TRUE(playing[0].loop);
    }
}

TEST(title, breathes_between_085_and_1_with_the_height_at_half_the_rate)
{
    session g;
    g.key(key_codes::seven);
    const object* t = g.w().find_first("title");
    ASSERT_NE(t, nullptr);
    double low = 1;
    double high = 1;
    int turns = 0;
    bool shrinking = false;
    for (int i = 0; i < 1000; ++i) {
        const double before = t->scale_x;
        g.tick();
        // The height moves half as far from 1 as the width does: at a width of 0.85 the height is
        // 0.925.
        ASSERT_NEAR(t->scale_y - 1, (t->scale_x - 1) / 2, 1e-9) << "tick " << i;
        // Counts a turn whenever the width changes direction. A full breath has two turns, so six
        // of them stand for about three breaths.
        turns += (t->scale_x < before) != shrinking ? 1 : 0;
        shrinking = t->scale_x < before;
        low = std::min(low, t->scale_x);
        high = std::max(high, t->scale_x);
    }
    EXPECT_NEAR(low, 0.85, 0.0015);
    EXPECT_NEAR(high, 1, 0.0015);
    EXPECT_GE(turns, 6) << "several breaths in 1000 ticks";
    // What is drawn must carry the object's current scale, not a copy from an earlier tick.
    const draw_call* drawn = g.drawn("spr_title");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->scale_x, t->scale_x);
}

} // namespace ml
