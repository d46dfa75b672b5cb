#pragma once

#include "game/story/chapter_script.hpp"

#include <filesystem>
#include <ostream>
#include <vector>

namespace ml {

// Writes game.dot and one <chapter>.dot per chapter into `folder`, then renders
// each to SVG with Graphviz's dot. Returns the exit code; says what it wrote on `out`.
int write_story_map(const std::filesystem::path& folder, const std::vector<chapter_script>& scripts,
                    std::ostream& out, std::ostream& err);

} // namespace ml
