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
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    sdl_window() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_ttf = false;
    bool m_sdl = false;
};

} // namespace ml
