#pragma once

#include "game/runtime/canvas.hpp"
#include "game/runtime/object.hpp"

#include <string>
#include <vector>

namespace ml {

// The lines read so far in the chapter, over the scene, newest at the bottom.
// While it is open it is modal: no press, key or timer reaches the story, so
// closing it leaves the game exactly where it was. The wheel, Page Up/Down,
// the arrow keys, Home and End scroll; Escape, H, a tap, or the wheel (or
// Page Down) past the newest line close it.
class history_panel final : public object {
public:
    // The panel's frame and the band its rows show in, in scene pixels.
    static constexpr double left = 40;
    static constexpr double right = 760;
    static constexpr double top = 24;
    static constexpr double bottom = 576;
    static constexpr double view_top = 100;
    static constexpr double view_bottom = 532;
    static constexpr double text_left = 72;
    static constexpr double text_wrap = 648;
    static constexpr double row_height = 24;
    static constexpr double entry_gap = 10;
    static constexpr int wheel_rows = 3;

    // Lays out the chapter's lines once: nothing is read while it is open.
    void on_create(world& w) override;
    void on_press_anywhere(world& w) override;
    void on_release_anywhere(world& w) override;
    void on_key(world& w, int code) override;
    void on_wheel(world& w, int steps) override;
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }
    bool is_modal() const override { return true; }

    // How far the view is scrolled up from the newest line, and how far it can be, in pixels.
    double scrolled() const { return m_scrolled; }
    double max_scroll() const;

private:
    struct row {
        std::string text;
        double y = 0; // from the top of the history
        corner_colours colours;
        bool is_name = false;
        std::size_t entry = 0; // the line of the chapter this row belongs to
    };
    // With the voice on, reads the newest line the view shows whole.
    void read_aloud(world& w) const;
    void scroll_by(double pixels);
    void close(world& w);

    std::vector<row> m_rows;
    std::vector<std::string> m_spoken; // each line as the voice says it: name, then text
    double m_height = 0;
    double m_scrolled = 0;
    bool m_pressed = false;
};

} // namespace ml
