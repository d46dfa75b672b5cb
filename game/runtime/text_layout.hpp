#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// Splits a text into the lines it is drawn as: "#" ends a line and is not
// drawn; with a wrap width above 0, lines also break between words so that no
// line is wider than it (a single word wider than the width keeps its own line).
// `measure` gives the drawn width of a piece of text. At most max_lines lines
// are laid out: the text beyond them is never looked at.
std::vector<std::string> layout_lines(std::string_view text, double wrap,
                                      const std::function<double(std::string_view)>& measure,
                                      std::size_t max_lines = static_cast<std::size_t>(-1));

} // namespace ml
