#include "app/sdl_host.hpp"

#include "app/asset_tools.hpp"

#include "app/options.hpp"
#include "app/script_driver.hpp"
#include "game/game.hpp"
#include "platform/files/file_ini_store.hpp"
#include "game/state/save_file.hpp"
#include "game/story/cast.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform/sdl/sdl_services.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace ml {

namespace {

constexpr double tick_seconds = 1.0 / 60.0;

// Letters become capital codes whatever Shift says (q is 113, so 113 - 97 + 65 = 81, 'Q'), other
// printable ASCII keeps its value, and -1 marks a key that pump() drops.
int game_key(const SDL_Keysym& k)
{
    switch (k.sym) {
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return 8;
    case SDLK_ESCAPE: return 27;
    default: break;
    }
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
        return static_cast<int>(k.sym - SDLK_a) + 'A';
    }
    if (k.sym >= 32 && k.sym < 127) {
        return static_cast<int>(k.sym);
    }
    return -1;
}

// The game in a window: SDL events in, recorded frames out.
class sdl_host final : public driver_host {
public:
    // Members are built in the order they are declared below, not the order written here. The
    // lambda reads m_shown at each call, so the prompt gets the frame now on screen, not a copy
    // from start-up.
    sdl_host(const options& o, const game_content& content, SDL_Window* window, SDL_Renderer* renderer)
        : m_content(content), m_window(window), m_renderer(renderer), m_painter(renderer, content.assets),
          m_audio(content.assets), m_ads(o.show_ads), m_ini(save_directory(o)),
          m_prompt(renderer, m_painter, [this]() -> const std::vector<draw_call>& { return m_shown; }),
          m_kinds(make_kinds(content))
    {
        // Made last, because the services handed over must already be built.
        m_world = std::make_unique<world>(
            services{m_frame, m_audio, m_ini, m_prompt, m_links, m_ads, m_process, content.assets}, m_kinds,
            make_scenes());
        m_world->start();
    }

    static std::filesystem::path save_directory(const options& o)
    {
        if (o.data_dir) {
            return *o.data_dir;
        }
        // SDL allocates this string, so it is copied into p before SDL_free. If SDL finds no
        // folder, saves go to the working directory.
        char* pref = SDL_GetPrefPath("Vantor", "Midnight Letters");
        std::filesystem::path p = pref != nullptr ? pref : ".";
        SDL_free(pref);
        return p;
    }

    world& game() override { return *m_world; }

    void step(const std::vector<input_event>& events) override
    {
        // Mouse, touch and game keys from the real window are discarded here, so they cannot mix
        // with the script's events; quit, resize and F11 still work.
        pump(false);
        // Scripted taps meet the stand-in advert just as a player's would.
        for (const input_event& e : events) {
            // Keys are dropped while the advert is up. A release closes it, so later events in the
            // same list reach the world.
            if (e.kind == input_event::type::key) {
                if (!m_ads.card_visible) {
                    m_events.push_back(e);
                }
            } else {
                add_press({static_cast<float>(e.x), static_cast<float>(e.y)}, e.kind == input_event::type::press);
            }
        }
        m_frame.clear();
        m_world->tick(m_events);
        m_events.clear();
        // Forced, so each scripted step is drawn even when its frame equals the last one.
        present(true);
    }

    void queue_answer(std::string answer) override { m_prompt.queue(std::move(answer)); }
    std::vector<sound_state> sounds() const override
    {
        std::vector<sound_state> out;
        for (const auto& p : m_audio.now_playing()) {
            out.push_back({p.name, p.loop});
        }
        return out;
    }
    double gain() const override { return m_audio.gain(); }
    std::vector<std::string> ads_calls() const override { return m_ads.calls; }
    std::vector<std::string> links_opened() const override { return m_links.opened; }
    std::vector<std::string> process_requests() const override { return m_process.requests; }
    // What the last tick recorded, without the advert card, which render() paints from a list of
    // its own.
    const std::vector<draw_call>& last_frame() const override { return m_frame.calls(); }
    std::optional<std::string> save_text() const override
    {
        // Reads the file on disk, not the store's memory; binary mode keeps its line endings as
        // stored.
        std::ifstream in(m_ini.directory() / save_file_name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    bool shot(const std::string& file, std::string& error) override
    {
        // Drawn again and read before SDL_RenderPresent, because SDL leaves the back buffer's
        // contents undefined after a present.
        render();
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The chain stops at the first failure, so a null surface is never read through.
        const bool ok = s != nullptr &&
                        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
                        IMG_SavePNG(s, file.c_str()) == 0;
        if (!ok) {
            error = std::string("cannot save ") + file + ": " + SDL_GetError();
        }
        SDL_FreeSurface(s);
        SDL_RenderPresent(m_renderer);
        return ok;
    }

    // The real game: 60 ticks a second on a fixed step, presenting only what changed.
    int play()
    {
        Uint64 last = SDL_GetPerformanceCounter();
        double pending = 0;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!m_world->is_ended() && !m_quit) {
            pump(true);
            const Uint64 now = SDL_GetPerformanceCounter();
            // pending is real time not yet played: 40 ms gives two ticks and leaves about 6.7 ms
            // for the next round.
            pending += static_cast<double>(now - last) / freq;
            last = now;
            // After a long stall (a dragged window, a suspended phone) do not race to catch up.
            pending = std::min(pending, 5 * tick_seconds);
            bool ticked = false;
            // Input goes to the first tick of a catch-up run, since m_events is emptied after it,
            // and only the last tick's drawing is left to present. Events that arrive when no tick
            // is due wait in m_events for the next one.
            while (pending >= tick_seconds && !m_world->is_ended()) {
                pending -= tick_seconds;
                m_frame.clear();
                m_world->tick(m_events);
                m_events.clear();
                ticked = true;
            }
            // Sleeps only when this round neither drew nor ticked. With 10 ms pending, 6.67 ms
            // remain, cut to 6; the floor of 1 ms keeps the loop from spinning.
            if (!present(false) && !ticked) {
                const double wait = (tick_seconds - pending) * 1000;
                SDL_Delay(static_cast<Uint32>(std::max(1.0, wait)));
            }
        }
        return 0;
    }

    int contact_sheet(const std::filesystem::path& file)
    {
        return draw_contact_sheet(m_renderer, m_painter, m_content.assets, file);
    }

private:
    void render()
    {
        m_painter.update_layout();
        m_painter.clear();
        m_painter.paint(m_shown);
        // Painted after m_shown so it lies on top, and kept out of m_frame so the comparison in
        // present() sees the game's drawing alone.
        if (m_ads.card_visible) {
            draw_list card;
            card.rect(0, 0, 800, 600, colour{18, 22, 44}, 0.97, true);
            card.round_rect(170, 200, 630, 400, colour{46, 61, 107}, 1, true);
            card.round_rect(170, 200, 630, 400, colour{242, 180, 90}, 1, false);
            card.text("font_chapter", 262, 250, "Advertisement", 0, 0, corner_colours::plain(colours::white), 1);
            card.text("font_dialogue", 230, 320, "A full-screen advert would show here.#Tap to close.", 0, 0,
                      corner_colours::plain(colours::silver), 1);
            m_painter.paint(card.calls());
        }
    }

    // Shows the newest frame if it differs from the one on screen; true if it presented.
    bool present(bool force)
    {
        // The card's state is compared separately because the frame lists do not hold it; m_dirty
        // covers a window that needs redrawing though the frame is unchanged.
        if (!force && !m_dirty && m_frame.calls() == m_shown && m_card_shown == m_ads.card_visible) {
            return false;
        }
        m_shown = m_frame.calls();
        m_card_shown = m_ads.card_visible;
        m_dirty = false;
        render();
        SDL_RenderPresent(m_renderer);
        // Counts presents, not ticks: 600 is ten seconds of constant change at 60 a second, and a
        // still picture does not advance it.
        if (++m_presents % 600 == 0) {
            m_painter.trim_caches();
        }
        return true;
    }

    // Mouse positions come in window units, while a high-DPI output has more pixels. With an
    // 800-wide window over 1600 pixels, sx is 2 and x = 100 becomes 200 before to_scene(). A zero
    // window size falls back to a scale of 1.
    SDL_FPoint scene_point(float wx, float wy) const
    {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
        const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
        const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
        return m_painter.to_scene(wx * sx, wy * sy);
    }

    void add_press(SDL_FPoint p, bool down)
    {
        // The card closes on the release, not the press; otherwise the release of the same tap
        // would reach the world.
        if (m_ads.card_visible) {
            // The stand-in advert takes the tap that closes it.
            if (!down) {
                m_ads.card_visible = false;
            }
            return;
        }
        m_events.push_back(down ? input_event::press(p.x, p.y) : input_event::release(p.x, p.y));
    }

    void pump(bool deliver)
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m_dirty = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also make mouse events out of touches. Those carry SDL_TOUCH_MOUSEID and
                // are skipped, because the finger cases below already handle the same touch.
                if (deliver && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    add_press(scene_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                              e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                if (deliver) {
                    int ow = 0, oh = 0;
                    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
                    // Finger positions run from 0 to 1 across the window, so they scale straight
                    // to output pixels: 0.5 of 1600 is 800.
                    add_press(m_painter.to_scene(e.tfinger.x * static_cast<float>(ow),
                                                 e.tfinger.y * static_cast<float>(oh)),
                              e.type == SDL_FINGERDOWN);
                }
                break;
            case SDL_KEYDOWN:
                // Tested before deliver, so full screen can be switched during a script too; the
                // world never gets this key.
                if (e.key.keysym.sym == SDLK_F11) {
                    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    m_dirty = true;
                } else if (deliver && e.key.repeat == 0 && !m_ads.card_visible) {
                    const int code = game_key(e.key.keysym);
                    if (code >= 0) {
                        m_events.push_back(input_event::key(code));
                    }
                }
                break;
            default: break;
            }
        }
        // Passes the prompt's quit request on to m_quit, which ends the loop in play().
        if (m_prompt.quit_requested) {
            m_quit = true;
        }
    }

    const game_content& m_content;
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    sdl_painter m_painter;
    draw_list m_frame;
    // The frame last presented; render() paints this, so a redraw needs no new tick.
    std::vector<draw_call> m_shown;
    sdl_audio m_audio;
    sdl_links m_links;
    sdl_ads m_ads;
    sdl_process m_process;
    file_ini_store m_ini;
    sdl_prompt m_prompt;
    kind_registry m_kinds;
    // Declared after the services it is given, so it is destroyed before them.
    std::unique_ptr<world> m_world;
    std::vector<input_event> m_events;
    bool m_quit = false;
    // Starts true so the first present() draws even if the first frame is empty.
    bool m_dirty = true;
    bool m_card_shown = false;
    std::uint64_t m_presents = 0;
};

} // namespace

int run_sdl_game(const options& o, const game_content& content)
{
    // SDL reads this when a texture is created, so it must be set before the painter makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Stops SDL from turning mouse clicks into finger events, which pump() would count as a second
    // tap.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "midnight-letters: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    if (TTF_Init() != 0) {
        std::cerr << "midnight-letters: cannot start text drawing: " << TTF_GetError() << '\n';
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("Midnight Letters", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                          600, flags);
    if (window == nullptr) {
        std::cerr << "midnight-letters: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        // Falls back to software drawing when no accelerated renderer can be made; render targets
        // are asked for either way.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        std::cerr << "midnight-letters: cannot draw in the window: " << SDL_GetError() << '\n';
        return 1;
    }
    int code = 0;
    {
        // The inner block destroys the host while the renderer and window it draws with still
        // exist.
        sdl_host host(o, content, window, renderer);
        if (o.contact_sheet) {
            code = host.contact_sheet(*o.contact_sheet);
        } else if (o.script) {
            std::ifstream in(*o.script);
            if (!in) {
                std::cerr << "midnight-letters: cannot read " << o.script->string() << '\n';
                code = 1;
            } else {
                // The count of error lines is reduced to 0 or 1, since an exit status of 256 would
                // read as 0 on systems that keep eight bits.
                code = run_script(host, in, std::cout) == 0 ? 0 : 1;
            }
        } else {
            code = host.play();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return code;
}

} // namespace ml
