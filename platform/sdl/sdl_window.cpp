#include "platform/sdl/sdl_window.hpp"

#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ml {

namespace {

std::string no_display(const std::string& why)
{
    return "cannot open a window: " + why +
           ".\n  To play without a window, run midnight-letters --headless (driver commands on standard input);"
           "\n  to draw where no one sees, choose a video driver: SDL_VIDEODRIVER=offscreen.";
}

bool is_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

} // namespace

std::unique_ptr<sdl_window> sdl_window::open(const sdl_window_options& o, std::string& error)
{
    std::unique_ptr<sdl_window> w(new sdl_window());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A click stays a mouse event and does not also arrive as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL would fall back to a window no one sees, and run on
    // unseen. A driver chosen by name is taken as asked for.
    const bool driver_chosen = is_set("SDL_VIDEODRIVER");
    if (const std::string why = sdl_platform::prepare_video(driver_chosen); !why.empty()) {
        error = no_display(why);
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->m_sdl = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver_chosen && driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        error = no_display("no display could be reached");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start text drawing: ") + TTF_GetError();
        return nullptr;
    }
    w->m_ttf = true;
    IMG_Init(IMG_INIT_PNG);
    // Full screen comes after, where a window manager can grant it.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The default renderer draws with OpenGL: a window made without it would be
    // made again by the renderer, a second window and a second wait for it to show.
    const char* render_driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool gl = render_driver == nullptr || std::string_view(render_driver).starts_with("opengl");
    w->m_window = gl ? SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                        flags | SDL_WINDOW_OPENGL)
                     : nullptr;
    if (w->m_window == nullptr) {
        w->m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
    }
    if (w->m_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_window, 320, 240);
    if (o.fullscreen) {
        w->set_full_screen(true);
    }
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

bool sdl_window::can_go_full_screen() const
{
#if defined(SDL_VIDEO_DRIVER_X11) && defined(ML_HAVE_X11)
    // On a bare X server nobody honours the request: SDL would draw a full-screen
    // frame into the unchanged window. A window manager announces itself on the root.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        Display* d = info.info.x11.display;
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const int r = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                         &count, &after, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return r == Success && type == XA_WINDOW && count == 1;
    }
#endif
    return true;
}

bool sdl_window::set_full_screen(bool full)
{
    if (full && !can_go_full_screen()) {
        if (!m_told_no_full_screen) {
            std::fprintf(stderr, "midnight-letters: full screen needs a window manager; the game stays in its window\n");
            m_told_no_full_screen = true;
        }
        return false;
    }
    return SDL_SetWindowFullscreen(m_window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool sdl_window::is_full_screen() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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
