#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace ml {

std::unique_ptr<sdl_window> sdl_window::open(const sdl_window_options& o, std::string& error)
{
    std::unique_ptr<sdl_window> w(new sdl_window());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A click stays a mouse event and does not also arrive as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->m_sdl = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start text drawing: ") + TTF_GetError();
        return nullptr;
    }
    w->m_ttf = true;
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
    if (w->m_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_window, 320, 240);
    w->m_renderer = SDL_CreateRenderer(w->m_window, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (w->m_renderer == nullptr) {
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (w->m_renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

sdl_window::~sdl_window()
{
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_ttf) {
        IMG_Quit();
        TTF_Quit();
    }
    if (m_sdl) {
        SDL_Quit();
    }
}

} // namespace ml
