/*
 * Shows the reading preferences as rows and changes them by tap or key. Both inputs end in change,
 * which edits the world's preferences in place, applies the sound mix and speaks the new value, so
 * a change works while the panel is still open. Closing removes the panel, keeps the preferences
 * and then tells a running chapter about them. Drawing reads the values afresh, so the panel holds
 * only the focused row and whether a press began outside.
 */
#include "game/story/settings_panel.hpp"

#include "game/names.hpp"
#include "game/runtime/colours.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/state/reading.hpp"
#include "game/story/chapter_runner.hpp"

#include <algorithm>
#include <limits>

namespace ml {

namespace {

constexpr colour night{20, 26, 51};
constexpr colour lamp{242, 180, 90};
constexpr colour cream{243, 233, 210};
constexpr int s_key = 'S';

// Moves from the present value to a neighbour in the list, wrapping at both ends. A value that is
// not in the list counts as the first entry, so one step on gives the second.
template <class T, std::size_t N> T step_in(const T (&steps)[N], T now, int by)
{
    const auto* at = std::find(std::begin(steps), std::end(steps), now);
    const auto i = at == std::end(steps) ? 0 : at - std::begin(steps);
    // The count is made signed because by can be negative. From index 0 of 3, one step back is (-1
    // % 3 + 3) % 3 = 2; with an unsigned count the -1 would become a huge number.
    const auto n = static_cast<long>(N);
    return steps[static_cast<std::size_t>(((i + by) % n + n) % n)];
}

// Volumes stop at 0 and 100 instead of wrapping, so one step too many cannot jump from silent to
// full.
int step_volume(int v, int by)
{
    return std::clamp(v + by * volume_step, 0, 100);
}

std::string percent(int v)
{
    return std::to_string(v) + " %";
}

// Needs a case for each listed speed that is not the fast one: a number without a case is shown as
// Fast.
std::string speed_name(int letters)
{
    switch (letters) {
    case 0: return "Instant";
    case 30: return "Slow";
    case 60: return "Medium";
    default: return "Fast";
    }
}

} // namespace

void settings_panel::on_create(world&)
{
    // Over everything but the notice that a save failed.
    depth = std::numeric_limits<int>::min() + 1;
}

area settings_panel::row_area(int r)
{
    const double y = rows_top + row_height * r;
    // Leaves 6 pixels between rows: row 0 covers 110 to 152 and row 1 starts at 158. A press in
    // the gap changes nothing.
    return {left + 16, y, right - 16, y + row_height - 6};
}

std::string settings_panel::row_name(int r)
{
    switch (r) {
    case text_size: return "Text size";
    case text_speed: return "Text speed";
    case auto_read: return "Auto";
    case skip: return "Skip";
    case music: return "Music";
    case sound: return "Sound effects";
    case voice: return "Voice";
    default: return "Reset to defaults";
    }
}

std::string settings_panel::row_value(const world& w, int r)
{
    const reading_prefs& p = reading(w);
    switch (r) {
    case text_size: return percent(p.text_size);
    case text_speed: return speed_name(p.text_speed);
    case auto_read: return p.auto_read ? "On" : "Off";
    case skip: return p.skip == skip_mode::off ? "Off" : p.skip == skip_mode::read_lines ? "Read lines" : "All";
    case music: return percent(p.music_volume);
    case sound: return percent(p.sound_volume);
    case voice: return p.voice ? "On" : "Off";
    default: return "";
    }
}

void settings_panel::change(world& w, int r, int by)
{
    // A reference, so the steps below act on the world's own preferences and row_value reads the
    // new value afterwards.
    reading_prefs& p = reading(w);
    switch (r) {
    case text_size: p.text_size = step_in(text_sizes, p.text_size, by); break;
    case text_speed: p.text_speed = step_in(text_speeds, p.text_speed, by); break;
    case auto_read: p.auto_read = !p.auto_read; break;
    case skip: {
        constexpr skip_mode modes[] = {skip_mode::off, skip_mode::read_lines, skip_mode::all};
        p.skip = step_in(modes, p.skip, by);
        break;
    }
    case music: p.music_volume = step_volume(p.music_volume, by); break;
    case sound: p.sound_volume = step_volume(p.sound_volume, by); break;
    case voice:
        p.voice = !p.voice;
        // The voice row speaks for itself: switching on is announced directly, switching off cuts
        // short what is being said. It returns early because the volumes are untouched and the row
        // must not be read out a second time.
        if (p.voice) {
            w.speech().say("Voice on");
        } else {
            w.speech().hush();
        }
        return;
    // Replaces the whole set of preferences, not just the values that have a row here.
    default: p = reading_prefs{}; break;
    }
    // Comes after the switch, so that the mix and the spoken text both use the changed value.
    apply_mix(w);
    speak(w, row_name(r) + " " + row_value(w, r));
}

void settings_panel::close(world& w)
{
    w.remove(*this);
    keep_prefs(w);
    // A chapter under the panel takes up the new pace where it stands.
    if (chapter_runner* chapter = w.find_first_of<chapter_runner>()) {
        chapter->reading_changed(w);
    }
}

void settings_panel::on_press_anywhere(world& w)
{
    const double px = w.pointer_x();
    const double py = w.pointer_y();
    // A press outside is only noted here, and the panel stays until the release. A press inside
    // the frame but on no row does nothing.
    if (!area{left, top, right, bottom}.contains(px, py)) {
        m_pressed_outside = true;
        return;
    }
    for (int r = 0; r < row_count; ++r) {
        if (row_area(r).contains(px, py)) {
            m_focus = r;
            const double middle = (value_left + value_right) / 2;
            // The middle is (420 + 630) / 2 = 525, so a press from x 420 up to 485 steps back.
            // Anywhere else on the row steps on, its name included. Reset has no direction and
            // takes a press at any point.
            change(w, r, (r != reset && px >= value_left && px < middle - 40) ? -1 : 1);
            return;
        }
    }
}

// The release of a press made before the panel opened finds the flag unset, and so does not close
// it.
void settings_panel::on_release_anywhere(world& w)
{
    // A tap outside closes on its release, so that the release reaches nothing under it either.
    if (m_pressed_outside) {
        close(w);
    }
}

void settings_panel::on_key(world& w, int code)
{
    switch (code) {
    case s_key:
    case key_codes::backspace: // a phone's back gesture leaves the panel, not the game
    case key_codes::escape: close(w); break;
    case key_codes::up:
        // Adding the row count first keeps the remainder from going negative: with 8 rows, up from
        // row 0 gives (0 + 7) % 8 = 7.
        m_focus = (m_focus + row_count - 1) % row_count;
        speak(w, row_name(m_focus) + " " + row_value(w, m_focus));
        break;
    case key_codes::tab:
    case key_codes::down:
        m_focus = (m_focus + 1) % row_count;
        speak(w, row_name(m_focus) + " " + row_value(w, m_focus));
        break;
    case key_codes::left:
        // Left and Right do nothing on the reset row, so that stepping sideways cannot wipe the
        // settings; Enter or Space is needed.
        if (m_focus != reset) {
            change(w, m_focus, -1);
        }
        break;
    case key_codes::right:
        if (m_focus != reset) {
            change(w, m_focus, 1);
        }
        break;
    case key_codes::enter:
    case key_codes::space: change(w, m_focus, 1); break;
    default: break;
    }
}

void settings_panel::on_draw(world& w, canvas& c)
{
    const std::string font(fonts::dialogue);
    const auto crossed = corner_colours::crossed(colours::white, colours::silver);
    c.rect(0, 0, 800, 600, colours::black, 0.55, true);
    c.round_rect(left, top, right, bottom, night, 0.95, true);
    c.round_rect(left, top, right, bottom, colours::silver, 1, false);
    c.text_centred(std::string(fonts::chapter), 400, top + 10, "Settings", crossed, 1);
    for (int r = 0; r < row_count; ++r) {
        const area a = row_area(r);
        const double ty = a.top + 10;
        // The ring is painted before the row's text, which then lies on top of the tint.
        if (r == m_focus) {
            c.round_rect(a.left, a.top, a.right, a.bottom, lamp, 0.18, true);
            c.round_rect(a.left, a.top, a.right, a.bottom, lamp, 1, false);
        }
        if (r == reset) {
            c.text_centred(font, 400, ty, row_name(r), corner_colours::crossed(lamp, cream), 1);
            // Reset has neither a value nor arrows, so the rest of the row is skipped.
            continue;
        }
        c.text(font, a.left + 14, ty, row_name(r), 0, 0, crossed, 1);
        // The arrows a finger steps the value with, drawn large enough to aim at.
        const std::string arrows(fonts::dialogue_150);
        c.text_centred(arrows, value_left + 8, ty - 7, "\u2039", corner_colours::plain(lamp), 1);
        c.text_centred(font, (value_left + value_right) / 2, ty, row_value(w, r), corner_colours::plain(cream), 1);
        c.text_centred(arrows, value_right - 12, ty - 7, "\u203a", corner_colours::plain(lamp), 1);
    }
    // A problem with speech is of interest only while the voice is switched on.
    const std::string problem = reading(w).voice ? w.speech().problem() : "";
    if (!problem.empty()) {
        c.text_centred(font, 400, bottom - 62, problem, corner_colours::plain(colours::orange), 1);
    }
    c.text_centred(font, 400, bottom - 32, "Esc, S or a tap outside to close", corner_colours::plain(colours::silver),
                   0.85);
}

} // namespace ml
