#pragma once

#include <filesystem>

namespace ml {

// Runs Graphviz's dot on one file, to SVG. Returns 0, or errno when dot could
// not start (ENOENT: not installed), or -1 when it failed. One file per platform:
// app/map_render.cpp runs the program; app/web_map_render.cpp is a page's, which starts none.
int render_map(const std::filesystem::path& dot_file, const std::filesystem::path& svg_file);

} // namespace ml
