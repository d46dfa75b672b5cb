/*
 * Moves the reading preferences between memory and their ini file. Loading takes a file whole or
 * not at all: one bad value refuses the set, and the file is set aside. Saving sets aside text
 * without the expected section, then writes every key. Each path closes the store before it
 * returns.
 */
#include "game/state/reading_prefs.hpp"

#include "game/runtime/ini_store.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ml {

namespace {

// Lies below 0, the lowest value accepted for a key, so it cannot be mistaken for a setting the
// game writes.
constexpr double absent = -1;

template <std::size_t N> bool is_one_of(int v, const int (&steps)[N])
{
    return std::find(std::begin(steps), std::end(steps), v) != std::end(steps);
}

// A whole number in [low, high], or nothing.
std::optional<int> whole(double v, int low, int high)
{
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. With bounds 0 and 100, both 30.5 and 101 give nothing.
    if (!std::isfinite(v) || v != std::floor(v) || v < low || v > high) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// The settings in the open file, or nothing when any value present is not one the game writes.
std::optional<reading_prefs> read_all(ini_store& ini)
{
    reading_prefs p;
    bool sound = true;
    const auto take = [&](const char* key, int low, int high, int& into) {
        const double v = ini.read_number(prefs_section, key, absent);
        if (v == absent) {
            return; // a key a newer or older game left out keeps its default
        }
        if (const auto w = whole(v, low, high)) {
            into = *w;
        } else {
            sound = false;
        }
    };
    int auto_read = 0;
    int skip = 0;
    int voice = 0;
    // These bounds are only coarse: a size of 110 passes here and is refused below, because it is
    // not one of the steps.
    take("text_size", 0, 1000, p.text_size);
    take("text_speed", 0, 1000, p.text_speed);
    take("auto", 0, 1, auto_read);
    take("skip", 0, 2, skip);
    take("music_volume", 0, 100, p.music_volume);
    take("sound_volume", 0, 100, p.sound_volume);
    take("voice", 0, 1, voice);
    if (!sound || !is_one_of(p.text_size, text_sizes) || !is_one_of(p.text_speed, text_speeds)) {
        return std::nullopt;
    }
    p.auto_read = auto_read == 1;
    // The range 0 to 2 checked above matches the three modes, so the cast always names one.
    p.skip = static_cast<skip_mode>(skip);
    p.voice = voice == 1;
    return p;
}

} // namespace

prefs_loaded load_prefs(ini_store& ini)
{
    const storage_error opened = ini.open(prefs_file_name);
    // An unreadable file goes on to be set aside; other errors end here with the defaults and no
    // notice.
    if (opened != storage_error::none && opened != storage_error::unreadable) {
        ini.close();
        return {};
    }
    std::optional<reading_prefs> p;
    // A file without text needs no section.
    if (opened == storage_error::none && (!ini.held_text() || ini.has_section(prefs_section))) {
        p = read_all(ini);
    }
    if (p) {
        ini.close();
        return {*p, ""};
    }
    const set_aside_result aside = ini.set_aside("damaged");
    ini.close();
    if (aside.error != storage_error::none) {
        return {{}, "Settings not read: preferences.ini is damaged; the defaults stand."};
    }
    return {{}, "Settings not read; the damaged file is kept as " + aside.name + "."};
}

bool save_prefs(ini_store& ini, const reading_prefs& p)
{
    const storage_error opened = ini.open(prefs_file_name);
    if (opened == storage_error::is_a_folder || opened == storage_error::not_a_folder) {
        ini.close();
        return false;
    }
    // Writing into text that is not preferences could lose it, so it must be moved away first, or
    // nothing is written.
    if (opened == storage_error::unreadable || (ini.held_text() && !ini.has_section(prefs_section))) {
        if (ini.set_aside("damaged").error != storage_error::none) {
            ini.close();
            return false;
        }
        // The old file has been moved, so the name is opened afresh for the writes below.
        ini.open(prefs_file_name);
    }
    ini.write_number(prefs_section, "text_size", p.text_size);
    ini.write_number(prefs_section, "text_speed", p.text_speed);
    ini.write_number(prefs_section, "auto", p.auto_read ? 1 : 0);
    ini.write_number(prefs_section, "skip", static_cast<int>(p.skip));
    ini.write_number(prefs_section, "music_volume", p.music_volume);
    ini.write_number(prefs_section, "sound_volume", p.sound_volume);
    ini.write_number(prefs_section, "voice", p.voice ? 1 : 0);
    // pending: the file reads back new at once (a browser keeps it a moment later).
    const storage_error e = ini.close();
    return e == storage_error::none || e == storage_error::pending;
}

} // namespace ml
