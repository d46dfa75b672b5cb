#include "platform/sdl/web/web_loop.hpp"

#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/web/web_page.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <limits>

namespace ml {

namespace {

struct browser_loop {
    sdl_host* host = nullptr;
    int width = 0;
    int height = 0;
    int files = 0;
    bool ended = false;
    bool resized = true; // the page's size is read once at the start, then on its resize events
    bool resting = false; // the frame callback is paused until the page wakes it
    bool waiting = false; // for late files: the page shows how far they are
};

// A rest shorter than this is not worth leaving the browser's frames for.
constexpr double shortest_rest_ms = 50;

browser_loop loop;

// Nothing is due until the page sees input, or for `ms` (infinite: input alone):
// the browser stops calling frame() until then (ml_web_wake).
void rest(double ms)
{
    loop.resting = true;
    emscripten_pause_main_loop();
    web_page::rest(ms);
}

void frame(void*)
{
    sdl_host& host = *loop.host;
    if (loop.ended) {
        if (!web_page::take_restart()) {
            rest(std::numeric_limits<double>::infinity());
            return;
        }
        loop.ended = false;
        host.restart_game();
    }
    host.set_away(web_page::away());
    // The window follows the page (a phone turned, the keyboard shown or gone).
    if (loop.resized) {
        loop.resized = false;
        const int w = web_page::viewport_width();
        const int h = web_page::viewport_height();
        if (w != loop.width || h != loop.height) {
            loop.width = w;
            loop.height = h;
            SDL_SetWindowSize(host.sdl_window_handle(), w, h);
        }
    }
    for (int key = web_page::take_key(); key >= 0; key = web_page::take_key()) {
        host.queue_key(key);
    }
    if (const int files = web_page::files_arrived(); files != loop.files) {
        loop.files = files;
        host.retry_missing_files();
    }
    const frame_result r = host.run_frame();
    if (host.waiting_for_files() != loop.waiting) {
        loop.waiting = host.waiting_for_files();
        web_page::show_waiting(loop.waiting);
    }
    bool idle = false;
    if (r.presented) {
        web_page::presented(host.drew_part());
    } else if (!r.ticked) {
        idle = !host.work_ahead();
    }
    if (!r.running) {
        // A page cannot close itself: a quiet screen, and a tap on it plays again.
        loop.ended = true;
        host.silence();
        web_page::show_ended();
    } else if (idle && r.idle_ms >= shortest_rest_ms) {
        // A still line: the game wants no frame until a tap or its next timer.
        rest(r.idle_ms);
    }
}

EM_BOOL page_resized(int, const EmscriptenUiEvent*, void*)
{
    loop.resized = true;
    return EM_FALSE; // SDL's own handler sees it too
}

} // namespace

sdl_host* browser_host()
{
    return loop.host;
}

void play_in_browser(sdl_host& host)
{
    loop.host = &host;
    web_page::keep_sdl_needs();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, page_resized);
    // Every frame of the browser's own; the game keeps its 60 ticks a second inside run_frame.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

} // namespace ml

// The page saw something the game may want (input, a resize, a late file, the page shown again).
extern "C" EMSCRIPTEN_KEEPALIVE void ml_web_wake()
{
    if (ml::loop.resting) {
        ml::loop.resting = false;
        emscripten_resume_main_loop();
    }
}
