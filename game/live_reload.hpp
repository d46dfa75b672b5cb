#pragma once

#include "game/game.hpp"

#include <string>
#include <vector>

namespace ml {

// Reads every chapter script again from the folder the game read them from and,
// if all of them check, takes them in place of the running ones: the scene,
// the frame and the store stay as they are, and the line on screen shows its
// new text. The running game's scenes and kinds are fixed, so the same
// chapters must come back. Returns the errors ("file:line: message"); with
// any error nothing changes.
std::vector<std::string> reload_chapters(game_content& content, world& w);

} // namespace ml
