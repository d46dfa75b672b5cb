/*
 * Starts dot as a child process and waits for it, so a call comes back only once the drawing has
 * ended.
 */
#include "app/map_render.hpp"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace ml {

// The paths go to dot as arguments, never through a shell.
int render_map(const std::filesystem::path& dot_file, const std::filesystem::path& svg_file)
{
    const std::string in = dot_file.string();
    const std::string out = svg_file.string();
    std::string arg0 = "dot", format = "-Tsvg", flag = "-o";
    char* argv[] = {arg0.data(), format.data(), flag.data(), const_cast<char*>(out.c_str()),
                    const_cast<char*>(in.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself instead of setting errno, so
    // it can be passed on as it is.
    const int started = ::posix_spawnp(&pid, "dot", nullptr, nullptr, argv, environ);
    if (started != 0) {
        return started;
    }
    int status = 0;
    // A signal can interrupt the wait before dot has ended; the loop then waits again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

} // namespace ml
