#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ml {

// Puts `text` in `file` whole or not at all (a temporary file beside it,
// renamed over it), or removes the file when there is no text; the folder is
// made if need be. False with a reason.
bool replace_whole_file(const std::filesystem::path& file, const std::optional<std::string>& text,
                        std::string& error);

} // namespace ml
