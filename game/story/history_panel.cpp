#include "game/story/history_panel.hpp"

#include "game/names.hpp"
#include "game/runtime/colours.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/text_layout.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/state/reading.hpp"
#include "game/story/readable_tint.hpp"

#include <algorithm>
#include <limits>

namespace ml {

namespace {

// The palette of the game's art: night blue under lamp light.
constexpr colour night{20, 26, 51};
constexpr colour lamp{242, 180, 90};
constexpr colour cream{243, 233, 210};

// The panel at its lightest (night at 0.94 over the scene, darkened, at its
// brightest), which a name on it must read against: 4.5 to 1, as small text.
constexpr colour panel_at_lightest{26, 31, 55};
constexpr double name_contrast = 4.5;

double view_height()
{
    return history_panel::view_bottom - history_panel::view_top;
}

} // namespace

void history_panel::on_create(world& w)
{
    // Over everything but the notice that a save failed.
    depth = std::numeric_limits<int>::min() + 1;
    const chapter_runner* chapter = w.find_first_of<chapter_runner>();
    if (chapter == nullptr) {
        return;
    }
    const std::string font(fonts::dialogue);
    const auto measure = [&](std::string_view piece) { return w.draw().text_width(font, piece); };
    double y = 0;
    for (const history_line& line : chapter->lines_read()) {
        if (y > 0) {
            y += entry_gap;
        }
        const cast_member* m = find_cast(line.speaker);
        if (line.is_choice) {
            m_spoken.push_back("You chose: " + line.text);
            m_rows.push_back({"\u00bb " + line.text, y, corner_colours::crossed(lamp, cream), false, m_spoken.size() - 1});
            y += row_height;
            continue;
        }
        m_spoken.push_back(m != nullptr ? line.name + ": " + line.text : line.text);
        if (m != nullptr) {
            // Red and dark grey names read too dark on the panel; it shows a lighter tint of them.
            m_rows.push_back({line.name, y,
                              corner_colours::crossed(readable_tint(m->name_colour, panel_at_lightest, name_contrast),
                                                      readable_tint(m->second_colour, panel_at_lightest, name_contrast)),
                              true, m_spoken.size() - 1});
            y += row_height;
        }
        // The narrator reads in silver, the cast in the dialogue box's white and silver.
        const corner_colours text_colours = m == nullptr ? corner_colours::plain(colours::silver)
                                                         : corner_colours::crossed(colours::white, colours::silver);
        for (std::string& piece : layout_lines(line.text, text_wrap, measure)) {
            m_rows.push_back({std::move(piece), y, text_colours, false, m_spoken.size() - 1});
            y += row_height;
        }
    }
    m_height = y;
    read_aloud(w);
}

void history_panel::read_aloud(world& w) const
{
    const double first = std::max(0.0, m_height - view_height()) - m_scrolled;
    const row* newest = nullptr;
    for (const row& r : m_rows) {
        const double y = view_top + r.y - first;
        if (y >= view_top && y + row_height <= view_bottom + 0.5) {
            newest = &r;
        }
    }
    if (newest != nullptr) {
        speak(w, m_spoken[newest->entry]);
    }
}

double history_panel::max_scroll() const
{
    return std::max(0.0, m_height - view_height());
}

void history_panel::scroll_by(double pixels)
{
    m_scrolled = std::clamp(m_scrolled + pixels, 0.0, max_scroll());
}

void history_panel::close(world& w)
{
    w.remove(*this);
}

void history_panel::on_press_anywhere(world&)
{
    m_pressed = true;
}

void history_panel::on_release_anywhere(world& w)
{
    // A tap closes on its release, so that the release does not reach the scene either.
    if (m_pressed) {
        close(w);
    }
}

void history_panel::on_key(world& w, int code)
{
    const double page = view_height() - row_height;
    switch (code) {
    case key_codes::h:
    case key_codes::escape: close(w); break;
    case key_codes::page_up: scroll_by(page); break;
    case key_codes::page_down:
        if (m_scrolled <= 0) {
            close(w);
        } else {
            scroll_by(-page);
        }
        break;
    case key_codes::up: scroll_by(row_height); break;
    case key_codes::down: scroll_by(-row_height); break;
    case key_codes::home: scroll_by(max_scroll()); break;
    case key_codes::end: scroll_by(-max_scroll()); break;
    default: return;
    }
    if (!is_removed()) {
        read_aloud(w);
    }
}

void history_panel::on_wheel(world& w, int steps)
{
    // Down past the newest line closes; a turn that only reaches it stops there.
    if (steps < 0 && m_scrolled <= 0) {
        close(w);
        return;
    }
    scroll_by(steps * wheel_rows * row_height);
}

void history_panel::on_draw(world&, canvas& c)
{
    const std::string dialogue_font(fonts::dialogue);
    c.rect(0, 0, 800, 600, colours::black, 0.55, true);
    c.round_rect(left, top, right, bottom, night, 0.94, true);
    c.round_rect(left, top, right, bottom, colours::silver, 1, false);
    c.text_centred(std::string(fonts::chapter), 400, top + 10, "History", corner_colours::crossed(colours::white, colours::silver), 1);
    c.rect(text_left, view_top - 12, right - 32, view_top - 11, colours::silver, 0.6, true);
    if (m_rows.empty()) {
        c.text_centred(dialogue_font, 400, view_top + 40, "Nothing read yet in this chapter.",
                       corner_colours::plain(colours::silver), 1);
    }
    // Content y of the view's top edge: the newest rows sit at the bottom when the history is longer.
    const double first = std::max(0.0, m_height - view_height()) - m_scrolled;
    for (const row& r : m_rows) {
        const double y = view_top + r.y - first;
        if (y < view_top || y + row_height > view_bottom + 0.5) {
            continue;
        }
        c.text(dialogue_font, text_left + 1, y + 1, r.text, 0, 0, corner_colours::plain(colours::black), 0.8);
        c.text(dialogue_font, text_left, y, r.text, 0, 0, r.colours, 1);
    }
    if (max_scroll() > 0) {
        const double track = view_bottom - view_top;
        const double thumb = std::max(24.0, track * view_height() / m_height);
        const double at = view_top + (track - thumb) * (1 - m_scrolled / max_scroll());
        c.round_rect(right - 22, view_top, right - 16, view_bottom, colours::silver, 0.25, true);
        c.round_rect(right - 22, at, right - 16, at + thumb, lamp, 0.9, true);
    }
    c.text_centred(dialogue_font, 400, view_bottom + 12, "Wheel or Page Up to read back \u00b7 Esc, H or a tap to close",
                   corner_colours::plain(colours::silver), 0.85);
}

} // namespace ml
