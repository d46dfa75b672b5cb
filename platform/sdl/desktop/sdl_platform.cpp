#include "platform/sdl/sdl_platform.hpp"

#include "platform/files/file_ini_store.hpp"
#include "platform/sdl/desktop/sdl_voice.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_services.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ml::sdl_platform {

namespace {

bool is_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

} // namespace

std::string prepare_video(bool driver_chosen)
{
    (void)driver_chosen;
#ifdef __linux__
    // Without a display SDL would fall back to a window no one sees, and run on unseen.
    if (!driver_chosen && !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY")) {
        return "there is no display to show it on (DISPLAY is not set)";
    }
#endif
    return {};
}

std::unique_ptr<ini_store> save_store(const std::filesystem::path& folder)
{
    return std::make_unique<file_ini_store>(folder);
}

std::unique_ptr<host_prompt> name_prompt(sdl_painter& painter)
{
    return std::make_unique<sdl_prompt>(painter);
}

void open_link(const std::string& address)
{
    if (SDL_OpenURL(address.c_str()) != 0) {
        std::fprintf(stderr, "midnight-letters: cannot open %s: %s\n", address.c_str(), SDL_GetError());
    }
}

std::unique_ptr<voice> make_voice()
{
    return std::make_unique<sdl_voice>();
}

std::function<void(const std::string& path)> late_file_hook()
{
    return {};
}

void files_on_demand(const std::vector<std::string>&) {}

std::function<void(const std::string& path)> late_file_done_hook()
{
    return {};
}

bool file_to_come(const std::string&)
{
    return false;
}

bool output_keeps_frames(SDL_Renderer*)
{
    // A window's back buffer holds nothing certain after a swap: every frame is drawn whole.
    return false;
}

bool can_reload_scripts()
{
    return true;
}

int play(sdl_host& host)
{
    for (;;) {
        const frame_result f = host.run_frame();
        if (!f.running) {
            return 0;
        }
        if (f.idle_ms > 0) {
            // Sleep until input comes or the game can next change; the event stays queued for run_frame.
            constexpr double longest = 24.0 * 3600 * 1000;
            SDL_WaitEventTimeout(nullptr, f.idle_ms >= longest ? -1 : static_cast<int>(std::ceil(f.idle_ms)));
        }
    }
}

} // namespace ml::sdl_platform
