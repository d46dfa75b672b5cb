#pragma once

#include "game/state/reading_prefs.hpp"

#include <string>
#include <string_view>

namespace ml {

class world;

// The reading settings of the running game.
reading_prefs& reading(const world& w);
// The music and effects volumes into the mixer (the sound switch stays the gain over both).
void apply_mix(world& w);
// The settings to preferences.ini; a failed write leaves them standing for this run.
void keep_prefs(world& w);
// Speaks the text when the voice is on, cutting off the last one.
void speak(world& w, std::string_view text);

// The dialogue font at the chosen text size, and its size as a share of the usual one.
std::string dialogue_font(const world& w);
double text_scale(const world& w);

} // namespace ml
