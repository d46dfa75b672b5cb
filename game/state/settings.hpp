#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ml {

// The game's build settings: the ad-unit identifier and every web address,
// read once at start from `settings.ini` at the asset root.
struct settings {
    std::string ad_unit;
    std::map<std::string, std::string, std::less<>> links; // by link name, e.g. "credits_twitter"
    std::vector<std::string> link_names;                    // every key of [links], an address or not
    std::string file;                                       // where they were read from, for messages
    bool was_read = false;                                  // false when the file could not be read

    // Problems found while reading (unreadable file, a malformed identifier).
    std::vector<std::string> errors;

    static settings load(const std::filesystem::path& file);
    static settings parse(std::string_view text, std::string_view file_name);
    std::string link(std::string_view name) const;
};

} // namespace ml
