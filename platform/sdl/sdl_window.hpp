#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace ml {

struct sdl_window_options {
    std::string title;
    bool fullscreen = false;
};

// SDL, text and image loading started, and one resizable window with a
// renderer; everything is shut down again when it goes.
class sdl_window {
public:
    // Null with a reason when there is no display or no way to draw.
    static std::unique_ptr<sdl_window> open(const sdl_window_options& o, std::string& error);
    ~sdl_window();
    sdl_window(const sdl_window&) = delete;
    sdl_window& operator=(const sdl_window&) = delete;

    SDL_Window* window() const { return m_window; }
    // Full screen on or off; where it cannot be had (no window manager) the
    // window stays as it is, says so once, and the answer is false.
    bool set_full_screen(bool full);
    bool is_full_screen() const;
    bool can_go_full_screen() const;
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    sdl_window() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_ttf = false;
    bool m_sdl = false;
    bool m_told_no_full_screen = false;
};

} // namespace ml
