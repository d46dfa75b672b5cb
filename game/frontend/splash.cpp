/*
 * Runs the opening screens: the splash plays through by counting ticks and hands over to the title
 * scene, where a press leads on to the main menu. The splash is timed by show_white, which falls
 * by 0.005 a tick; passing 0.8, -1 and -1.6 starts the logo, the black veil and the scene change.
 * Both screens offer the next scene's sprites through sprites_ahead.
 */
#include "game/frontend/splash.hpp"

#include "game/names.hpp"
#include "game/runtime/colours.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"

#include <cmath>
#include <numbers>

namespace ml {

// The veils move in steps of 0.005; thresholds are compared with a margin far
// below one step, so a value that lands on a threshold counts as not past it.
constexpr double tolerance = 1e-9;

void splash::on_create(world&)
{
    sprite = sprites::splash;
    opacity = 0;
    show_white = 1;
    show_black = 0;
    set_timer(sting_timer, 210);
    set_timer(music_timer, 15);
}

void splash::on_timer(world& w, int index)
{
    w.sound().play(index == music_timer ? sounds::bgm_vantor : sounds::sfx_vantor, false);
}

void splash::sprites_ahead(const world& w, std::vector<sprite_image>& out) const
{
    const auto next = w.scene_sprites(scenes::title);
    out.insert(out.end(), next.begin(), next.end());
}

void splash::on_tick(world& w)
{
    show_white -= 0.005;
    // After 40 ticks the value stands on 0.8, which counts as not past, so the logo starts to show
    // on tick 41.
    if (show_white < 0.8 - tolerance) {
        opacity += 0.01;
    }
    if (show_white < -1.6 - tolerance) {
        w.goto_scene(scenes::title);
    }
    if (show_white < -1 - tolerance) {
        // Begins on tick 401 and has reached 0.96 after tick 520, just before the scene changes.
        show_black += 0.008;
    }
    scale_x += 0.001;
    scale_y += 0.001;
}

void splash::on_draw(world& w, canvas& c)
{
    // The opacity goes on growing past 1 from tick 141, so it is capped here. The veils are drawn
    // after the logo to cover it.
    if (opacity > 0) {
        c.sprite(sprite, 0, x, y, std::min(opacity, 1.0), scale_x, scale_y);
    }
    if (show_white > 0) {
        c.rect(0, 0, 800, 600, colours::white, std::min(show_white, 1.0), true);
    }
    if (show_black > 0) {
        c.rect(0, 0, 800, 600, colours::black, std::min(show_black, 1.0), true);
    }
    (void)w;
}

void splash::on_release_anywhere(world& w)
{
    w.goto_scene(scenes::title);
}

void splash::on_key(world& w, int code)
{
    if (code == key_codes::seven) {
        w.goto_scene(scenes::title);
    } else if (code == key_codes::backspace) {
        w.end();
    }
}

void vantor_block::on_create(world&)
{
    sprite = m_direction == 0 ? sprites::vantor_blocks_left : sprites::vantor_blocks_right;
    opacity = 1;
}

void vantor_block::on_tick(world& w)
{
    constexpr double speed = 0.6;
    const double radians = m_direction * std::numbers::pi / 180;
    x += std::cos(radians) * speed;
    y -= std::sin(radians) * speed;
    opacity -= 0.005;
    // The fade from 1 to 0 takes 200 ticks, about 120 units of travel, and the block goes on tick
    // 201.
    if (opacity < -tolerance) {
        w.remove(*this);
    }
}

void still_image::on_create(world&)
{
    sprite = m_sprite;
    image_speed = m_speed;
}

void title::on_create(world& w)
{
    sprite = sprites::title;
    w.sound().stop_all();
    w.sound().play(sounds::bgm_menu, true);
    grow = 0;
}

void title::on_tick(world&)
{
    // A grow of 0 enlarges and 1 shrinks. The turns come at 1.001 and 0.849, so one way takes 152
    // ticks.
    if (grow == 0) {
        scale_x += 0.001;
        scale_y += 0.0005;
    } else {
        scale_x -= 0.001;
        scale_y -= 0.0005;
    }
    if (scale_x > 1 + tolerance) {
        grow = 1;
    }
    if (scale_x < 0.85 - tolerance) {
        grow = 0;
    }
}

void title::sprites_ahead(const world& w, std::vector<sprite_image>& out) const
{
    const auto next = w.scene_sprites(scenes::main_menu);
    out.insert(out.end(), next.begin(), next.end());
}

void title::on_press_anywhere(world& w)
{
    w.sound().play(sounds::sfx_girl_laugh, false);
    w.goto_scene(scenes::main_menu);
}

void title::on_key(world& w, int code)
{
    if (code == key_codes::backspace) {
        w.end();
    }
}

} // namespace ml
