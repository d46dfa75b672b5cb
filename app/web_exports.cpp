// What the browser page asks of the game for its tests and tools (page.js's
// midnightLetters object): the command driver's answers, read-only.
#include "app/json_writer.hpp"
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
            text = "{\"x\":" + std::to_string(a->centre_x()) + ",\"y\":" + std::to_string(a->centre_y()) + "}";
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
    ml::json_writer j;
    j.raw("{").key("speaker").string(v.speaker).raw(",").key("line").string(v.line).raw(",").key("buttons").raw("[");
    for (std::size_t i = 0; i < v.buttons.size(); ++i) {
        const ml::access_button& b = v.buttons[i];
        j.raw(i == 0 ? "{" : ",{").key("label").string(b.label).raw(",").key("x").number(b.where.left);
        j.raw(",").key("y").number(b.where.top).raw(",").key("w").number(b.where.right - b.where.left);
        j.raw(",").key("h").number(b.where.bottom - b.where.top).raw("}");
    }
    j.raw("]}");
    text = j.str();
    return text.c_str();
}

}
