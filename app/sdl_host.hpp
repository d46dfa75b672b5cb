#pragma once

namespace ml {

struct options;
struct game_content;

// Plays the game in a window (or runs a --script / --contact-sheet there).
// Returns the process's exit code.
int run_sdl_game(const options& o, const game_content& content);

} // namespace ml
