#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ml {

struct options {
    bool headless = false;
    bool check = false;
    bool help = false;
    bool show_ads = false;
    bool fullscreen = false;
    bool stats = false;
    bool force = false; // replay a recording made against other scripts
    std::vector<std::filesystem::path> check_files;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> assets_dir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> contact_sheet;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> shots; // the one folder `shot FILE` writes in
    std::optional<std::filesystem::path> map_dir;
    std::optional<std::filesystem::path> chapters_dir;
    std::optional<std::string> warp;         // FILE:LINE or FILE@LABEL
    std::optional<std::string> warp_choices; // harbour=b,... or b,a
    std::string error;
};

options parse_options(const std::vector<std::string>& args);
// Where the game's assets are when --assets is not given: `assets` beside the
// program (a build tree), else the installed data folder, `installed` relative
// to the program's folder. With neither there, the first, so the error names it.
std::filesystem::path default_asset_root(const std::filesystem::path& program_dir,
                                         const std::filesystem::path& installed);
// The chapter folder of the source tree the program is run from (the current
// folder) or built in (the program's parent folder), so that --check reads the
// scripts a writer edits rather than the build's copy of them; or nothing.
std::optional<std::filesystem::path> source_chapters(const std::filesystem::path& current_dir,
                                                     const std::filesystem::path& program_dir);
// Messages "file:line: ..." sorted by file and line; the others after them, in their order.
void sort_by_file_and_line(std::vector<std::string>& messages);
extern const char* const usage_text;

} // namespace ml
