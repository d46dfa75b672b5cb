// What the browser page asks of the game for its tests and tools (page.js's
// midnightLetters object): the command driver's answers, read-only.
#include "app/json_text.hpp"
#include "app/script_driver.hpp"
#include "game/access_view.hpp"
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
        if (const auto a = host->game().area_of(kind)) {
            text = ml::json_text({{"x", ml::json_number(a->centre_x())}, {"y", ml::json_number(a->centre_y())}});
        }
    }
    return text.c_str();
}

// What a screen reader needs of the screen (access.js): the line shown and the
// buttons with their words and places in scene units; null before the game runs.
EMSCRIPTEN_KEEPALIVE const char* ml_web_access()
{
    static std::string text;
    ml::sdl_host* host = ml::browser_host();
    if (host == nullptr) {
        text = "null";
        return text.c_str();
    }
    const ml::access_view v = ml::describe_for_access(host->game());
    ml::json buttons = ml::json::array();
    for (const ml::access_button& b : v.buttons) {
        buttons.push_back({{"label", b.label},
                           {"x", ml::json_number(b.where.left)},
                           {"y", ml::json_number(b.where.top)},
                           {"w", ml::json_number(b.where.right - b.where.left)},
                           {"h", ml::json_number(b.where.bottom - b.where.top)}});
    }
    text = ml::json_text({{"speaker", v.speaker}, {"line", v.line}, {"buttons", std::move(buttons)}});
    return text.c_str();
}

}
