#pragma once

#include "game/runtime/object.hpp"

#include <string>

namespace ml {

// The reading settings, over the scene. Modal like the history: while it is
// open no press, key or timer reaches anything under it. S opens it; Escape,
// S, the back key or a tap outside it closes it, and closing writes preferences.ini.
// Up/Down move the ring over the rows, Left/Right change the ringed row,
// Enter steps it on; a tap on a row's value steps it on (on its left arrow, back).
class settings_panel final : public object {
public:
    enum row { text_size, text_speed, auto_read, skip, music, sound, voice, reset, row_count };

    static constexpr double left = 150;
    static constexpr double right = 650;
    static constexpr double top = 40;
    static constexpr double bottom = 560;
    static constexpr double rows_top = 110;
    static constexpr double row_height = 48;
    static constexpr double value_left = 420;
    static constexpr double value_right = 630;

    void on_create(world& w) override;
    void on_press_anywhere(world& w) override;
    void on_release_anywhere(world& w) override;
    void on_key(world& w, int code) override;
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }
    bool is_modal() const override { return true; }

    int focus() const { return m_focus; }
    // The area of a row, in scene pixels.
    static area row_area(int r);
    // What a row shows: its name, and its value now.
    static std::string row_name(int r);
    static std::string row_value(const world& w, int r);

private:
    // Steps a row's value on (+1) or back (-1) and puts it to work at once.
    void change(world& w, int r, int by);
    void close(world& w);

    int m_focus = 0;
    bool m_pressed_outside = false;
};

} // namespace ml
