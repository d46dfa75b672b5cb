#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ml {

// What reading a file gave: its bytes, or why not, in words for a message.
struct file_read {
    std::optional<std::string> text;
    std::string error;    // empty when read
    int error_number = 0; // the errno of a failed open or read
    bool missing = false; // nothing at all under that name
    bool not_regular = false;
    bool too_big = false;
};

inline constexpr std::size_t save_size_limit = std::size_t{4} << 20;
// A chapter script, and the game's other text files (the asset list, the settings).
inline constexpr std::size_t script_size_limit = std::size_t{16} << 20;
// A sound or picture the game ships.
inline constexpr std::size_t asset_size_limit = std::size_t{64} << 20;

// Reads a regular file whole, up to `limit` bytes. Anything else under the
// name (a FIFO, a device, a folder, a link to one of them) is refused without
// waiting on it: the open never blocks and nothing but a regular file is read.
// The one way the game reads a file into memory.
file_read read_regular_file(const std::filesystem::path& file, std::size_t limit);

// The first `bytes` of a regular file (all of a shorter one), refused as above.
file_read read_file_start(const std::filesystem::path& file, std::size_t bytes);

// "4 MB", for messages.
std::string size_in_words(std::size_t bytes);

} // namespace ml
