#pragma once

#include "game/story/chapter_script.hpp"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

class asset_catalog;

struct chapter_load {
    std::optional<chapter_script> script; // only when there is no error
    std::vector<std::string> errors;      // "file:line: message", every one found
    std::vector<std::string> warnings;    // "file:line: warning: message"; the script is still taken
    std::string object_name;              // the chapter it fills, when its header says
};

// Parses and checks one chapter script. Names of sounds and backdrops are
// checked against the asset catalogue, speakers against the cast, effect
// fields against the store.
chapter_load parse_chapter(std::string_view text, std::string_view file_name, const asset_catalog& assets);

struct chapter_library {
    std::vector<chapter_script> scripts;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::set<std::string> refused; // chapters whose script has errors: their errors say why they are missing
};

// Every *.txt file of a folder, in name order.
chapter_library load_chapters(const std::filesystem::path& folder, const asset_catalog& assets);
chapter_library load_chapter_files(const std::vector<std::filesystem::path>& files, const asset_catalog& assets);

// A text of a script: "{name}" inserts the player's name.
story_text parse_story_text(std::string_view text);

} // namespace ml
