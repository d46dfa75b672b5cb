/*
 * Runs the main menu and its hidden arcade trigger in a simulated session: a save is written as
 * text, the scene entered, buttons tapped and ticks counted, and then the store, the drawings, the
 * sounds and the requests to the platform are read back. The menu loads the save while it is being
 * created, so a test has to write the file before entering. Drawings are looked up after a tick,
 * and the sound checks count on hearing just the latest step. Cases that need a clean start make a
 * new session.
 */
#include "game/frontend/main_menu.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ml {

namespace {

using session = test::game_session;

// Compares whole entries, so a name is found only where it is drawn as a text of its own.
bool has(const std::vector<std::string>& list, std::string_view item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Where the trigger stands on the menu, taken from the scene table.
placed_object trigger_place()
{
    // The place is returned by value, because the scenes last only as long as this loop.
    for (const scene_def& scene : make_scenes()) {
        for (const placed_object& p : scene.objects) {
            if (p.kind == "easteregg_orbisk") {
                return p;
            }
        }
    }
    // ASSERT can't be used in a function that returns a value, so the failure is recorded and the
    // caller goes on with an empty place.
    ADD_FAILURE() << "no scene holds easteregg_orbisk";
    return {};
}

} // namespace

TEST(main_menu, menu_title_loads_the_save_each_time_it_is_created)
{
    session g;
    g.enter("myroom_mainmenu");
    EXPECT_EQ(g.s().current_chapter, 1) << "no save file: the start values stay";
    EXPECT_EQ(g.s().player_name, "Player");

    g.save("player_name=\"Kim\"\ncurrent_chapter=4\nchris_love=-2\n");
    g.enter("myroom_mainmenu");
    EXPECT_EQ(g.s().player_name, "Kim");
    EXPECT_EQ(g.s().current_chapter, 4);
    EXPECT_EQ(g.s().chris_love, -2);

    // These changes are in memory only. Leaving for the extras screen and coming back creates the
    // menu again, and the file's 4 and "Kim" must replace them.
    g.s().current_chapter = 9;
    g.s().player_name = "changed";
    g.tap("button_extras");
    ASSERT_EQ(g.w().scene(), "myroom_extras");
    g.tap("button_back");
    ASSERT_EQ(g.w().scene(), "myroom_mainmenu");
    EXPECT_EQ(g.s().current_chapter, 4);
    EXPECT_EQ(g.s().player_name, "Kim");
}

TEST(main_menu, menu_music_starts_only_when_it_is_not_already_playing)
{
    session g;
    g.enter("myroom_title");
    g.enter("myroom_mainmenu");
    EXPECT_TRUE(g.heard().empty()) << "bgm_menu from the title plays on";

    // Here the scene before has other music, so the menu has to stop it and start its own loop.
    session fresh;
    fresh.enter("myroom_chapter_orbisk");
    fresh.enter("myroom_mainmenu");
    EXPECT_EQ(fresh.heard(), (std::vector<std::string>{"stop_all", "loop bgm_menu"}));
}

TEST(main_menu, title_pulse_dips_just_under_065_then_breathes_between_065_and_075)
{
    session g;
    g.enter("myroom_mainmenu");
    const object* t = g.w().find_first("menu_title");
    ASSERT_NE(t, nullptr);
    // Both start outside the expected range, so the first sample replaces them.
    double low = 1;
    double high = 0;
    for (int i = 0; i < 2000; ++i) {
        g.tick();
        EXPECT_EQ(t->scale_x, t->scale_y);
        // The first 400 ticks are the title's way down to its pulse and are left out; the other
        // 1600 give the lowest and highest scale. The tolerance leaves room for the slight dip
        // below 0.65.
        if (i >= 400) {
            low = std::min(low, t->scale_x);
            high = std::max(high, t->scale_x);
        }
    }
    EXPECT_NEAR(low, 0.65, 0.0015);
    EXPECT_NEAR(high, 0.75, 0.0015);
}

TEST(main_menu, new_game_resets_the_record_in_memory_and_leaves_the_save_file_alone)
{
    session g;
    g.save("player_name=\"Kim\"\nplayer_look=3\ncurrent_chapter=6\nchris_love=2\nfollowers=90\n");
    const std::string before = test::read_text(g.save_file());
    g.enter("myroom_mainmenu");
    // Sound is switched off first, so that a reset which also touched the volume would show up as
    // a 1 below.
    g.tap("button_sound");
    ASSERT_EQ(g.s().master_volume, 0);
    // The number of calls so far is the index of the first call that the new game press makes. The
    // size is asserted before that index is used.
    const std::size_t ads = g.backend().ad.calls.size();

    g.tap("button_newgame");
    EXPECT_EQ(g.w().scene(), "myroom_chapter_01");
    ASSERT_FALSE(g.heard().empty());
    EXPECT_EQ(g.heard().front(), "play sfx_button");
    ASSERT_GT(g.backend().ad.calls.size(), ads);
    EXPECT_EQ(g.backend().ad.calls[ads], "remove_banner");
    EXPECT_EQ(g.s().player_name, "Player");
    EXPECT_EQ(g.s().player_look, 0);
    EXPECT_EQ(g.s().chris_love, 0);
    // 37 is the start value; the save had 90, so this shows that the loaded record was really
    // replaced.
    EXPECT_EQ(g.s().followers, 37);
    EXPECT_EQ(g.s().current_chapter, 1);
    EXPECT_EQ(g.s().master_volume, 0) << "the sound switch is not part of the record";
    EXPECT_EQ(test::read_text(g.save_file()), before);
}

TEST(main_menu, continue_enters_the_saved_chapter_the_deluxe_screen_past_10_or_stays)
{
    struct route {
        const char* saved; // current_chapter in the file, or null for no file
        const char* scene;
    };
    // Without a file the start value 1 applies. Anything above 10 leads to the deluxe screen, 40
    // as well as 11, while 0 and below match no chapter and leave the player on the menu.
    const route routes[] = {
        {nullptr, "myroom_chapter_01"}, {"1", "myroom_chapter_01"},  {"5", "myroom_chapter_05"},
        {"10", "myroom_chapter_10"},    {"11", "myroom_deluxe"},      {"40", "myroom_deluxe"},
        {"0", "myroom_mainmenu"},       {"-2", "myroom_mainmenu"},
    };
    for (const route& r : routes) {
        const std::string what = r.saved ? r.saved : "no file";
        session g;
        if (r.saved) {
            g.save(std::string("current_chapter=") + r.saved + "\n");
        }
        g.enter("myroom_mainmenu");
        g.tap("button_continue");
        EXPECT_EQ(g.w().scene(), r.scene) << what;
        ASSERT_FALSE(g.heard().empty()) << what;
        // The press is heard even when it leads nowhere.
        EXPECT_EQ(g.heard().front(), "play sfx_button") << what;
        EXPECT_FALSE(g.w().is_ended()) << what;
    }
}

TEST(main_menu, continue_reads_the_save_file_again_at_the_press)
{
    session g;
    g.save("current_chapter=3\n");
    g.enter("myroom_mainmenu");
    // Three different values show which one is used: 3 was loaded on entry, 0 is in memory and
    // would keep the player on the menu, and 7 is in the file at the press.
    g.s().current_chapter = 0;
    g.save("current_chapter=7\n");
    g.tap("button_continue");
    EXPECT_EQ(g.w().scene(), "myroom_chapter_07");
}

TEST(main_menu, the_four_fading_buttons_are_opaque_after_50_ticks)
{
    session g;
    g.enter("myroom_mainmenu");
    const char* kinds[] = {"button_newgame", "button_continue", "button_credits", "button_quit"};
    for (const char* k : kinds) {
        EXPECT_EQ(g.w().find_first(k)->opacity, 0) << k;
    }
    // Opacity grows by 0.02 a tick, so 49 ticks give 0.98 and the next one gives 1. The
    // comparisons allow for the rounding of repeated addition.
    g.tick(49);
    for (const char* k : kinds) {
        EXPECT_NEAR(g.w().find_first(k)->opacity, 0.98, 1e-9) << k;
    }
    g.tick();
    for (const char* k : kinds) {
        EXPECT_NEAR(g.w().find_first(k)->opacity, 1, 1e-9) << k;
        ASSERT_NE(g.drawn(std::string("spr_") + k), nullptr) << k;
        EXPECT_NEAR(g.drawn(std::string("spr_") + k)->opacity, 1, 1e-9) << k;
    }
    // Well past the end of the fade, to show that the opacity doesn't run on above 1.
    g.tick(200);
    for (const char* k : kinds) {
        EXPECT_NEAR(g.w().find_first(k)->opacity, 1, 1e-9) << k << " stops at 1";
    }
}

TEST(main_menu, every_button_acts_on_its_first_tick_and_only_quit_is_silent)
{
    struct press_case {
        const char* kind;
        const char* scene;
        bool ends;
    };
    const press_case cases[] = {
        {"button_newgame", "myroom_chapter_01", false}, {"button_continue", "myroom_chapter_01", false},
        {"button_credits", "myroom_credits", false},    {"button_extras", "myroom_extras", false},
        {"button_quit", "myroom_mainmenu", true},
    };
    for (const press_case& c : cases) {
        session g;
        g.enter("myroom_mainmenu");
        // No tick has passed, so the four fading buttons are still at 0 and must take the press
        // all the same. Extras doesn't fade. The std::string makes this a comparison of text, not
        // of pointers.
        EXPECT_EQ(g.w().find_first(c.kind)->opacity, c.kind == std::string("button_extras") ? 1 : 0) << c.kind;
        g.tap(c.kind);
        EXPECT_EQ(g.w().scene(), c.scene) << c.kind;
        EXPECT_EQ(g.w().is_ended(), c.ends) << c.kind;
        EXPECT_EQ(has(g.heard(), "play sfx_button"), !c.ends) << c.kind;
    }
}

TEST(main_menu, quit_ends_the_game_and_saves_nothing)
{
    session g;
    g.enter("myroom_mainmenu");
    // Gives memory a value that no file holds. The session starts without a save, so the file's
    // mere existence would show that quitting wrote one.
    g.s().current_chapter = 5;
    g.tap("button_quit");
    EXPECT_TRUE(g.w().is_ended());
    EXPECT_EQ(g.backend().proc.requests, std::vector<std::string>{"end"});
    EXPECT_FALSE(std::filesystem::exists(g.save_file()));
}

TEST(main_menu, the_sound_switch_toggles_volume_gain_and_image_and_two_presses_return)
{
    session g;
    g.enter("myroom_mainmenu");
    g.tick();
    ASSERT_NE(g.drawn("spr_button_sound"), nullptr);
    EXPECT_EQ(g.drawn("spr_button_sound")->image, 1);
    const struct {
        double volume;
        int image;
    } after_press[] = {{0, 0}, {1, 1}, {0, 0}, {1, 1}};
    for (const auto& want : after_press) {
        g.tap("button_sound");
        EXPECT_EQ(g.s().master_volume, want.volume);
        EXPECT_EQ(g.backend().sound.gain(), want.volume);
        // The new image can be seen only once the next tick has drawn it.
        g.tick();
        EXPECT_EQ(g.drawn("spr_button_sound")->image, want.image);
    }
    EXPECT_EQ(g.w().scene(), "myroom_mainmenu");
}

TEST(main_menu, the_players_head_shows_the_saved_look_and_the_name_only_on_the_menu)
{
    session g;
    g.save("player_name=\"Kim\"\nplayer_look=2\ncurrent_chapter=11\n");
    g.enter("myroom_mainmenu");
    g.tick();
    ASSERT_NE(g.drawn("spr_head_player_menu"), nullptr);
    EXPECT_EQ(g.drawn("spr_head_player_menu")->image, 2) << "the head is created after the save is read";
    EXPECT_TRUE(has(g.texts(), "Kim"));

    g.key(key_codes::c);
    // Changes the name without creating the menu again, which tells a value read at each drawing
    // from one copied at creation.
    g.s().player_name = "Lee";
    g.tick();
    EXPECT_EQ(g.drawn("spr_head_player_menu")->image, 2) << "the look is taken once, on creation";
    EXPECT_TRUE(has(g.texts(), "Lee")) << "the name is read at each drawing";

    for (const char* elsewhere : {"myroom_deluxe", "myroom_credits", "myroom_extras"}) {
        g.enter(elsewhere);
        g.tick();
        EXPECT_FALSE(has(g.texts(), "Lee")) << elsewhere;
    }
    // The loop ended in the extras screen, whose back button leads to the menu. The save is loaded
    // again there, so "Lee" gives way to "Kim".
    g.tap("button_back");
    ASSERT_EQ(g.w().scene(), "myroom_mainmenu");
    g.tick();
    EXPECT_TRUE(has(g.texts(), "Kim"));
}

TEST(easteregg, removes_itself_below_chapter_2_and_then_takes_no_press)
{
    // The trigger is gone from the menu in these cases, so the place to press has to come from the
    // scene table.
    const placed_object at = trigger_place();
    // 1.5 shows that the chapter is compared as it stands and not rounded up to 2. The cast gives
    // the list one element type, which a bare nullptr among string literals would prevent.
    for (const char* saved : {static_cast<const char*>(nullptr), "current_chapter=1\n", "current_chapter=0\n",
                              "current_chapter=1.5\n"}) {
        session g;
        if (saved) {
            g.save(saved);
        }
        g.enter("myroom_mainmenu");
        const std::string what = saved ? saved : "no save file";
        EXPECT_EQ(g.w().count("easteregg_orbisk"), 0u) << what;
        // 700 ticks go past the point where a trigger that had stayed would be fully visible.
        for (int i = 0; i < 700; ++i) {
            g.tick();
            ASSERT_EQ(g.drawn("spr_easteregg_orbisk"), nullptr) << what;
        }
        g.tap(at.x, at.y);
        EXPECT_EQ(g.w().scene(), "myroom_mainmenu") << what;
        EXPECT_TRUE(g.heard().empty()) << what;
    }
}

TEST(easteregg, from_chapter_2_it_is_invisible_for_500_ticks_and_opaque_from_600)
{
    for (const char* saved : {"current_chapter=2\n", "current_chapter=11\n"}) {
        session g;
        g.save(saved);
        g.enter("myroom_mainmenu");
        ASSERT_EQ(g.w().count("easteregg_orbisk"), 1u) << saved;
        for (int t = 1; t <= 700; ++t) {
            g.tick();
            const draw_call* d = g.drawn("spr_easteregg_orbisk");
            // Up to tick 500 the sprite isn't drawn at all, as opposed to being drawn with opacity
            // 0.
            if (t <= 500) {
                ASSERT_EQ(d, nullptr) << saved << " tick " << t;
            } else {
                ASSERT_NE(d, nullptr) << saved << " tick " << t;
                // The fade takes 100 ticks: 0.01 at tick 501, 0.5 at 550 and 1 from 600 on.
                const double want = t >= 600 ? 1 : (t - 500) / 100.0;
                ASSERT_NEAR(d->opacity, want, 1e-9) << saved << " tick " << t;
            }
        }
    }
}

TEST(easteregg, a_press_opens_the_arcade_chapter_at_any_opacity)
{
    // Two waits while the trigger is still invisible, one halfway through its fade and one after
    // it. The press must work in all four.
    for (const int wait : {0, 250, 550, 700}) {
        session g;
        g.save("current_chapter=3\nplayer_name=\"Kim\"\n");
        g.enter("myroom_mainmenu");
        g.tick(wait);
        g.tap("easteregg_orbisk");
        EXPECT_EQ(g.w().scene(), "myroom_chapter_orbisk") << wait;
        EXPECT_EQ(g.heard(), (std::vector<std::string>{"stop_all", "loop bgm_beautiful_mystery"}))
            << "the trigger itself plays nothing";
        EXPECT_EQ(g.s().current_chapter, 3) << wait;
        EXPECT_EQ(g.s().player_name, "Kim") << wait;
    }
}

TEST(easteregg, the_arcade_chapter_raises_the_chapter_held_on_arrival_and_returns_to_the_menu)
{
    struct visit {
        int saved;
        const char* continues_to;
    };
    // The chapter goes up by one from whatever was saved: 4 continues in chapter 5, and 10 becomes
    // 11, which is past the last chapter and opens the deluxe screen.
    for (const visit v : {visit{4, "myroom_chapter_05"}, visit{10, "myroom_deluxe"}}) {
        session g;
        g.save("current_chapter=" + std::to_string(v.saved) + "\n");
        g.enter("myroom_mainmenu");
        g.tap("easteregg_orbisk");
        ASSERT_EQ(g.w().scene(), "myroom_chapter_orbisk");
        const std::string before = test::read_text(g.save_file());
        // Taps through the story up to frame 12, the last one before the end frame, so that the
        // file can be compared just before it is written.
        while (g.s().current_frame < 12) {
            g.tap(400, 60);
        }
        EXPECT_EQ(test::read_text(g.save_file()), before) << "nothing is saved before the end frame";
        EXPECT_EQ(g.s().current_chapter, v.saved);

        // This tap reaches the end frame, which saves the raised chapter and shows the advert but
        // stays in the scene. Leaving takes the next tap.
        g.tap(400, 60);
        EXPECT_EQ(g.saved_number("current_chapter"), v.saved + 1);
        EXPECT_EQ(g.backend().ad.calls.back(), "show_fullscreen");
        EXPECT_EQ(g.w().scene(), "myroom_chapter_orbisk");

        g.tap(400, 60);
        EXPECT_EQ(g.w().scene(), "myroom_mainmenu");
        EXPECT_EQ(g.heard(), (std::vector<std::string>{"stop_all", "loop bgm_menu"}));
        // The menu has loaded the save again by now, so this value has been through the file.
        EXPECT_EQ(g.s().current_chapter, v.saved + 1);
        g.tap("button_continue");
        EXPECT_EQ(g.w().scene(), v.continues_to) << v.saved;
    }
}

} // namespace ml
