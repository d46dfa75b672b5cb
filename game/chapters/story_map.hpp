#pragma once

#include "game/story/chapter_script.hpp"

#include <string>
#include <vector>

namespace ml {

// A chapter's flow for a writer, as a Graphviz graph: its frames in order,
// runs of lines grouped between backdrop and music changes, each choice with
// its options, effects and notifications, the reply and variant lines each
// option leads to, and every echo with its conditions.
std::string chapter_map_dot(const chapter_script& script);

// The whole game on one page: the chapters in story order with what each
// choice sets, the optional chapters beside them. Each chapter links to
// `<object name>.svg`.
std::string game_map_dot(const std::vector<chapter_script>& scripts);

} // namespace ml
