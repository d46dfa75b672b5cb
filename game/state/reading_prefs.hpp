#pragma once

#include <string>

namespace ml {

class ini_store;

inline constexpr const char* prefs_file_name = "preferences.ini";
inline constexpr const char* prefs_section = "reading";

enum class skip_mode { off, read_lines, all };

// How the player likes to read: kept in preferences.ini beside the save,
// never in it. Every default is the game as it plays with no settings at all.
struct reading_prefs {
    int text_size = 100;  // percent of the dialogue font: 100, 125 or 150
    int text_speed = 0;   // letters a second; 0 shows the whole line at once
    bool auto_read = false;
    skip_mode skip = skip_mode::off;
    int music_volume = 100; // percent, under the menu's sound switch
    int sound_volume = 100;
    bool voice = false;

    bool operator==(const reading_prefs&) const = default;
};

// The steps each setting takes, in the order the panel walks them.
inline constexpr int text_sizes[] = {100, 125, 150};
inline constexpr int text_speeds[] = {0, 30, 60, 120};
inline constexpr int volume_step = 10;

// What reading the file came to: the settings, and a line for the player
// when the file was damaged and set aside (empty otherwise).
struct prefs_loaded {
    reading_prefs prefs;
    std::string notice;
};

// Reads preferences.ini. A missing file gives the defaults; a file the game
// cannot read as preferences (no section, a value out of range) also gives the
// defaults, and is moved aside so that the next write does not lose it.
prefs_loaded load_prefs(ini_store& ini);
// Writes every setting; false when storage refused (the settings in memory stand).
bool save_prefs(ini_store& ini, const reading_prefs& p);

} // namespace ml
