#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// The known name a misspelling most likely meant: the closest by edits, when
// it is close enough to be a slip of the keys rather than another word.
std::optional<std::string> nearest_name(std::string_view wrong, const std::vector<std::string>& known);

// "; did you mean 'NAME'?", or nothing when no name is near.
std::string did_you_mean(std::string_view wrong, const std::vector<std::string>& known);

} // namespace ml
