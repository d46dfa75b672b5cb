#include "app/map_command.hpp"

#include "game/chapters/story_map.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace ml {

namespace {

bool write_file(const std::filesystem::path& file, const std::string& text, std::ostream& err)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
        err << "midnight-letters: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

// Runs dot on one file. The paths go to dot as arguments, never through a shell.
// Returns 0, or errno when dot could not start, or -1 when it failed.
int render(const std::filesystem::path& dot_file, const std::filesystem::path& svg_file)
{
#ifdef __EMSCRIPTEN__
    // A browser page starts no programs (the story map is a desktop tool).
    (void)dot_file;
    (void)svg_file;
    return ENOSYS;
#else
    const std::string in = dot_file.string();
    const std::string out = svg_file.string();
    std::string arg0 = "dot", format = "-Tsvg", flag = "-o";
    char* argv[] = {arg0.data(), format.data(), flag.data(), const_cast<char*>(out.c_str()),
                    const_cast<char*>(in.c_str()), nullptr};
    pid_t pid = 0;
    const int started = ::posix_spawnp(&pid, "dot", nullptr, nullptr, argv, environ);
    if (started != 0) {
        return started;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
#endif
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
        const int r = render(folder / (name + ".dot"), folder / (name + ".svg"));
        if (r == ENOENT) {
            err << "midnight-letters: Graphviz's dot is not installed (Debian: apt-get install graphviz); the .dot "
                   "files are in "
                << folder.string() << ", the SVG pictures are not\n";
            return 1;
        }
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
