#include "platform/sdl/sdl_platform.hpp"

#include "platform/sdl/web/web_loop.hpp"
#include "platform/sdl/web/web_page.hpp"
#include "platform/sdl/web/web_services.hpp"
#include "platform/sdl/web/web_voice.hpp"

#include <SDL.h>

namespace ml::sdl_platform {

std::string prepare_video(bool)
{
    // Keys go to the game only while its canvas has the focus, so the page's text field gets its own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // Each frame returns to the browser by itself.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    // The canvas keeps what was drawn on it, so that a frame redraws only what changed.
    web_page::keep_frames();
    return {};
}

bool output_keeps_frames(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    // WebGL clips exactly; SDL's software renderer stretches a clipped picture
    // from a shifted start, so there a part drawn again would not match the rest.
    return (info.flags & SDL_RENDERER_SOFTWARE) == 0 && web_page::frames_kept();
}

std::unique_ptr<ini_store> save_store(const std::filesystem::path& folder)
{
    return std::make_unique<web_ini_store>(folder);
}

std::unique_ptr<host_prompt> name_prompt(sdl_painter&)
{
    return std::make_unique<web_prompt>();
}

void open_link(const std::string& address)
{
    // A new tab that cannot reach back into the game's page.
    web_page::open_link(address);
}

std::unique_ptr<voice> make_voice()
{
    return std::make_unique<web_voice>();
}

std::function<void(const std::string& path)> late_file_hook()
{
    // The page fetches music after the first frame: a track asked for before it lands is fetched next.
    return [](const std::string& path) { web_page::want_file(path); };
}

void files_on_demand(const std::vector<std::string>& paths)
{
    web_page::files_on_demand(paths);
}

std::function<void(const std::string& path)> late_file_done_hook()
{
    // A track no longer playing need not stay in the page's memory: fetched again if it plays again.
    return [](const std::string& path) { web_page::drop_file(path); };
}

bool file_to_come(const std::string& path)
{
    return web_page::file_to_come(path);
}

bool can_reload_scripts()
{
    // The scripts are packed into the page, and F5 is the browser's.
    return false;
}

int play(sdl_host& host)
{
    play_in_browser(host);
    return 0;
}

} // namespace ml::sdl_platform
