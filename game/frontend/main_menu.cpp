/*
 * Runs the main menu: its title and music, the buttons that lead to the other scenes, the sound
 * switch and the hidden arcade trigger. The title loads the save into the store when it is
 * created, and the continue button, the sound image and the trigger read that store. Pressing a
 * button mostly plays a click and changes the scene, after preparing the store where a chapter
 * follows.
 */
#include "game/frontend/main_menu.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"

#include <cmath>
#include <cstdio>

namespace ml {

// Slack for comparing values that are built up from many small steps, whose rounding errors add
// up.
constexpr double tolerance = 1e-9;

// 3 gives "myroom_chapter_03", 11 gives the deluxe scene and 2.5 gives "". The upper check comes
// first, so anything above 10 is deluxe, fractions included.
std::string continue_scene(double chapter)
{
    if (chapter > 10) {
        return std::string(scenes::deluxe);
    }
    if (chapter >= 1 && chapter == std::floor(chapter)) {
        char name[32];
        std::snprintf(name, sizeof name, "myroom_chapter_%02d", static_cast<int>(chapter));
        return name;
    }
    // 0 or below, or a hand-edited fraction: there is no such chapter.
    return "";
}

void menu_title::on_create(world& w)
{
    sprite = sprites::menu_title;
    // Music that is already playing runs on without a restart when the player returns to the menu.
    if (!w.sound().is_playing(sounds::bgm_menu)) {
        w.sound().stop_all();
        w.sound().play(sounds::bgm_menu, true);
    }
    grow = 0;
    load_game(w);
}

void menu_title::on_tick(world&)
{
    // grow is 0 while the title swells and 1 while it shrinks. It turns just beyond 0.75 and 0.65,
    // so each way takes about 100 ticks.
    const double step = grow == 0 ? 0.001 : -0.001;
    scale_x += step;
    scale_y += step;
    if (scale_x > 0.75 + tolerance) {
        grow = 1;
    }
    if (scale_x < 0.65 - tolerance) {
        grow = 0;
    }
}

void fading_button::on_create(world&)
{
    sprite = "spr_" + kind();
    opacity = 0;
}

void fading_button::on_tick(world&)
{
    // Fifty steps of 0.02 can add up to slightly less than 1; the tolerance prevents a
    // fifty-first.
    if (opacity < 1 - tolerance) {
        opacity += 0.02;
    }
}

void button_newgame::on_press(world& w)
{
    w.sound().play(sounds::sfx_button, false);
    w.ad().remove_banner();
    // The reset has to come before the scene change, so the first chapter starts from a new store.
    store_reset(w);
    w.goto_scene(scenes::chapter_01);
}

void button_continue::on_press(world& w)
{
    w.sound().play(sounds::sfx_button, false);
    // Reads the save again, so the chapter chosen is the saved one and not whatever the store
    // holds by now.
    load_game(w);
    const std::string next = continue_scene(game_store(w).current_chapter);
    if (!next.empty()) {
        w.goto_scene(next);
    }
}

void button_continue::sprites_ahead(const world& w, std::vector<sprite_image>& out) const
{
    const auto next = w.scene_sprites(continue_scene(game_store(w).current_chapter));
    out.insert(out.end(), next.begin(), next.end());
}

void button_quit::on_press(world& w)
{
    w.end();
}

void button_credits::on_press(world& w)
{
    w.sound().play(sounds::sfx_button, false);
    w.goto_scene(scenes::credits);
}

void button_extras::on_create(world&)
{
    sprite = sprites::button_extras;
}

void button_extras::on_press(world& w)
{
    w.sound().play(sounds::sfx_button, false);
    w.goto_scene(scenes::extras);
}

void button_sound::on_create(world& w)
{
    sprite = sprites::button_sound;
    // Sets the image at once instead of waiting for the first tick.
    on_tick(w);
}

void button_sound::on_tick(world& w)
{
    image = game_store(w).master_volume == 0 ? 0 : 1;
}

void button_sound::on_press(world& w)
{
    store& s = game_store(w);
    // The store and the mixer change together: the image follows the store, the loudness follows
    // the gain.
    if (s.master_volume == 0) {
        s.master_volume = 1;
        w.sound().set_gain(1);
    } else if (s.master_volume == 1) {
        s.master_volume = 0;
        w.sound().set_gain(0);
    }
}

void easteregg_orbisk::on_create(world& w)
{
    sprite = sprites::easteregg_orbisk;
    if (game_store(w).current_chapter < 2) {
        w.remove(*this);
        return;
    }
    // At 0.01 a tick it stays invisible for about 500 ticks and is fully drawn after about 600.
    opacity = -5;
}

void easteregg_orbisk::on_tick(world&)
{
    opacity += 0.01;
}

void easteregg_orbisk::on_draw(world& w, canvas& c)
{
    if (opacity > 0) {
        // on_tick keeps adding beyond 1, so the opacity is capped here.
        c.sprite(sprite, 0, x, y, std::min(opacity, 1.0), scale_x, scale_y);
    }
    (void)w;
}

void easteregg_orbisk::on_press(world& w)
{
    w.goto_scene(scenes::chapter_orbisk);
}

} // namespace ml
