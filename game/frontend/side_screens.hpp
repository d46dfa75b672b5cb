#pragma once

#include "game/runtime/object.hpp"

#include <string>
#include <vector>

namespace ml {

class button_back final : public object {
public:
    void on_create(world& w) override;
    void on_press(world& w) override;
};

// The credits screen's title: any press on the screen returns to the menu.
class menu_title_credits final : public object {
public:
    void on_create(world& w) override;
    void on_press_anywhere(world& w) override;
};

// A button that opens one of the game's links (a key of settings.ini's
// [links], read through the game's context); the game goes on at once.
class link_button final : public object {
public:
    link_button(std::string sprite_name, std::string link, bool with_sound)
        : m_sprite(std::move(sprite_name)), m_link(std::move(link)), m_sound(with_sound)
    {
    }
    void on_create(world& w) override;
    void on_press(world& w) override;

private:
    std::string m_sprite;
    std::string m_link;
    bool m_sound;
};

// Lines of text centred on the object's x, in the dialogue font, on a panel.
class text_block final : public object {
public:
    explicit text_block(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

private:
    std::vector<std::string> m_lines;
};

} // namespace ml
