#pragma once

#include "game/runtime/draw_list.hpp"
#include "game/runtime/ini_store.hpp"
#include "game/runtime/text_prompt.hpp"
#include "game/runtime/voice.hpp"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ml {

class sdl_host;
class sdl_painter;

// The name prompt as a back-end shows it: the small surface the host drives.
// Nothing waits for it; while it shows, the host hands it the window's input.
class host_prompt : public text_prompt {
public:
    // Answers given ahead (a --script run) are taken without showing the prompt.
    virtual void queue(std::string answer) = 0;
    // The prompt is up: every key, typing and tap in the window is its own.
    virtual bool is_showing() const = 0;
    // An answer waits for the next tick.
    virtual bool has_answer() const = 0;
    // One window event while it shows; `at`: where a button or finger was lifted, in scene pixels.
    virtual void take(const SDL_Event& e, std::optional<SDL_FPoint> at) = 0;
    // What it shows at this moment: the host presents again when it changes.
    virtual std::string look(std::uint64_t now_ms) const = 0;
    // Paints it over what the renderer holds.
    virtual void paint(SDL_Renderer* renderer, std::uint64_t now_ms) = 0;
    // Milliseconds until its look changes by itself (a caret's blink).
    virtual double ms_to_blink(std::uint64_t now_ms) const = 0;
};

// What the desktop and the browser do differently in the SDL back-end, one file
// each, chosen by the build: platform/sdl/desktop/sdl_platform.cpp and
// platform/sdl/web/sdl_platform.cpp. The rest of platform/sdl/ is the same on both.
namespace sdl_platform {

// Before SDL starts its video: sets the platform's hints. Returns why no one
// could see a window (empty: go on). `driver_chosen`: SDL_VIDEODRIVER names one.
std::string prepare_video(bool driver_chosen);
// The save folder's ini store (written atomically; in a browser, put on its storage too).
std::unique_ptr<ini_store> save_store(const std::filesystem::path& folder);
// The name prompt: a panel the painter draws, or the page's own text field.
std::unique_ptr<host_prompt> name_prompt(sdl_painter& painter);
void open_link(const std::string& address);
// The voice that reads lines aloud: the session's speech service, or the browser's.
std::unique_ptr<voice> make_voice();
// Told of a file that is not there yet (a page still fetching it), to fetch it first;
// empty where every file is there from the start.
std::function<void(const std::string& path)> late_file_hook();
// The late files the game asks for itself when it needs them (music, fonts for
// rarer letters): a page fetches those only when asked. Nothing where every file is there.
void files_on_demand(const std::vector<std::string>& paths);
// Told of a late file the game has let go of (a track no longer playing), so a
// page need not hold it in memory; empty where files stay on disk.
std::function<void(const std::string& path)> late_file_done_hook();
// A file still on its way (a page fetching it after the first frame; until it
// lands its place holds an empty stand-in): what draws from it waits. Never on
// the desktop, where every file is there from the start.
bool file_to_come(const std::string& path);
// Whether the renderer's output keeps its pixels from one present to the next,
// so that a frame need only redraw what changed (a page's canvas made to keep them).
bool output_keeps_frames(SDL_Renderer* renderer);
// Whether F5 may read the chapter scripts again: they are files in a folder.
bool can_reload_scripts();
// Runs the host's frames until the game ends and returns the exit code. A
// browser hands them to the page's frame callback and does not return.
int play(sdl_host& host);

} // namespace sdl_platform
} // namespace ml
