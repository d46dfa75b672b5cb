/*
 * Holds the objects of the credits, extras and deluxe screens: ways back to the main menu, buttons
 * that open links, and centred blocks of text.
 */
#include "game/frontend/side_screens.hpp"

#include "game/game_context.hpp"
#include "game/names.hpp"
#include "game/runtime/colours.hpp"
#include "game/runtime/world.hpp"

namespace ml {

void button_back::on_create(world&)
{
    sprite = sprites::button_back;
}

void button_back::on_press(world& w)
{
    w.sound().play(sounds::sfx_girl_laugh, false);
    w.goto_scene(scenes::main_menu);
}

void menu_title_credits::on_create(world&)
{
    sprite = sprites::menu_title_credits;
}

void menu_title_credits::on_press_anywhere(world& w)
{
    w.goto_scene(scenes::main_menu);
}

void link_button::on_create(world&)
{
    sprite = m_sprite;
}

void link_button::on_press(world& w)
{
    if (m_sound) {
        w.sound().play(sounds::sfx_button, false);
    }
    // The button stores only the link's key; the address is looked up in the configuration at each
    // press.
    w.link().open(game_of(w).config.link(m_link));
}

void text_block::on_draw(world&, canvas& c)
{
    constexpr double line_height = 28;
    // A quiet panel behind the lines keeps them readable over any backdrop.
    const double bottom = y + static_cast<double>(m_lines.size()) * line_height + 8;
    // The height follows the number of lines: five lines of 28 plus 8 put the bottom at y + 148,
    // with the top at y - 14. The width is fixed at 640, so long lines do not widen it.
    c.round_rect(x - 320, y - 14, x + 320, bottom, colour{20, 26, 51}, 0.6, true);
    double line_y = y;
    for (const std::string& line : m_lines) {
        c.text_centred(fonts::dialogue, x, line_y, line, corner_colours::crossed(colours::white, colours::silver), 1);
        line_y += line_height;
    }
}

} // namespace ml
