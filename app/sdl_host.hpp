#pragma once

#include <string>
#include <vector>

namespace ml {

class asset_catalog;
struct options;
struct game_content;

// Plays the game in a window (or runs a --script / --contact-sheet there).
// Returns the process's exit code.
int run_sdl_game(const options& o, const game_content& content);

// Loads every image, font and sound file as the window would, and names each that fails.
std::vector<std::string> check_assets_load(const asset_catalog& assets);

} // namespace ml
