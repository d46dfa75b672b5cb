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
//
// The running chapter keeps its place by the line, not the number: the line on
// screen is found in the new script by its label, else by its text among the
// lines that did not change (frames added or removed above it move it), else
// the game goes back to the last unchanged line before it.
std::vector<std::string> reload_chapters(game_content& content, world& w);

// The frame of `after` that stands where frame `frame` of `before` stood: the
// same label, else the same line when it did not change, else as far past the
// last unchanged line before it as it was, while the lines there changed too
// (an edited line is itself), else that unchanged line. -1 when nothing before
// it is left.
int frame_after_edit(const chapter_script& before, const chapter_script& after, int frame);

} // namespace ml
