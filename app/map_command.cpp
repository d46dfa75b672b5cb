/*
 * Turns the chapter scripts into pages of Graphviz text in one folder and has each page drawn as
 * SVG beside its source. All the .dot files are written before the first is drawn, so a failed
 * drawing still leaves the full set of sources.
 */
#include "app/map_command.hpp"

#include "game/chapters/story_map.hpp"

#include "app/map_render.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace ml {

namespace {

bool write_file(const std::filesystem::path& file, const std::string& text, std::ostream& err)
{
    // Opening, writing and flushing all report through the stream's state, so the one test below
    // covers a failed open as well as a full disk. Without the flush, buffered text could fail
    // after the test.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
        err << "midnight-letters: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int write_story_map(const std::filesystem::path& folder, const std::vector<chapter_script>& scripts,
                    std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "midnight-letters: cannot make " << folder.string() << ": " << ec.message() << '\n';
        return 1;
    }
    // The game's page comes first: 10 scripts make 11 pages.
    std::vector<std::pair<std::string, std::string>> pages{{"game", game_map_dot(scripts)}};
    for (const chapter_script& s : scripts) {
        pages.emplace_back(s.object_name, chapter_map_dot(s));
    }
    for (const auto& [name, text] : pages) {
        if (!write_file(folder / (name + ".dot"), text, err)) {
            return 1;
        }
    }
    for (const auto& [name, text] : pages) {
        const int r = render_map(folder / (name + ".dot"), folder / (name + ".svg"));
        if (r == ENOENT) {
            err << "midnight-letters: Graphviz's dot is not installed (Debian: apt-get install graphviz); the .dot "
                   "files are in "
                << folder.string() << ", the SVG pictures are not\n";
            return 1;
        }
        // A positive r is an errno with a text to show; -1 has none, so the message ends at the
        // file name.
        if (r != 0) {
            err << "midnight-letters: dot could not draw " << (folder / (name + ".dot")).string()
                << (r > 0 ? std::string(": ") + std::strerror(r) : std::string()) << '\n';
            return 1;
        }
    }
    out << "wrote " << pages.size() << " maps to " << folder.string() << ": open " << (folder / "game.svg").string()
        << '\n';
    return 0;
}

} // namespace ml
