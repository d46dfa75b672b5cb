#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ml {

// Where a driver's `shot FILE` may write: inside `folder` (the player's --shots
// DIR, else the current folder), a relative FILE taken from there, an absolute one
// only when it is inside it. Never through `..` or a link, never over a file
// that is not already a PNG. A replay someone sends must not write anywhere else.
// Nothing when refused, with the reason in `why`.
std::optional<std::filesystem::path> shot_target(const std::filesystem::path& folder, const std::string& file,
                                                 std::string& why);

} // namespace ml
