#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ml {

// Which files of a folder were saved since the last look: a file's size and
// modification time are compared, so an editor's save (written in place, or a
// new file renamed over the old) is seen either way. Files added or removed
// count as changed. Looking costs one read of the folder.
class folder_watch {
public:
    folder_watch(std::filesystem::path folder, std::string extension);

    // The names of the files that changed since the last call (or since the
    // watch began), in name order; empty when none did.
    std::vector<std::string> changed();

private:
    struct stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const stamp&) const = default;
    };
    std::map<std::string, stamp> look() const;

    std::filesystem::path m_folder;
    std::string m_extension;
    std::map<std::string, stamp> m_seen;
};

} // namespace ml
