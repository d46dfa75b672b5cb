// What the browser page asks of the game for its tests and tools (page.js's
// midnightLetters object): the command driver's answers, read-only.
#include "app/script_driver.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/web/web_loop.hpp"

#include <emscripten.h>

#include <string>

extern "C" {

// The driver's `state` object, as JSON; null before the game runs.
EMSCRIPTEN_KEEPALIVE const char* ml_web_state()
{
    static std::string text;
    ml::sdl_host* host = ml::browser_host();
    text = host != nullptr ? ml::run_command(*host, "state", 0) : "null";
    return text.c_str();
}

// The centre of the first live object of a kind, in scene units, as the
// driver's `tap KIND` finds it; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* ml_web_where(const char* kind)
{
    static std::string text;
    text = "null";
    if (ml::sdl_host* host = ml::browser_host()) {
        const ml::world& w = host->game();
        const ml::object* o = w.find_first(kind);
        if (const auto a = o != nullptr ? o->press_area(w) : std::nullopt) {
            text = "{\"x\":" + std::to_string(a->centre_x()) + ",\"y\":" + std::to_string(a->centre_y()) + "}";
        }
    }
    return text.c_str();
}

}
