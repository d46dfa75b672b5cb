#include "platform/sdl/sdl_host.hpp"

#include "game/runtime/shot_path.hpp"

#include "game/runtime/key_codes.hpp"
#include "platform/sdl/contact_sheet.hpp"
#include "platform/files/file_ini_store.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

namespace ml {

namespace {

bool is_scrolling_key(int code)
{
    return code == key_codes::page_up || code == key_codes::page_down || code == key_codes::up ||
           code == key_codes::down;
}

int game_key(const SDL_Keysym& k)
{
    switch (k.sym) {
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return key_codes::backspace;
    case SDLK_ESCAPE: return key_codes::escape;
    case SDLK_PAGEUP: return key_codes::page_up;
    case SDLK_PAGEDOWN: return key_codes::page_down;
    case SDLK_HOME: return key_codes::home;
    case SDLK_END: return key_codes::end;
    case SDLK_UP: return key_codes::up;
    case SDLK_DOWN: return key_codes::down;
    case SDLK_LEFT: return key_codes::left;
    case SDLK_RIGHT: return key_codes::right;
    case SDLK_TAB: return key_codes::tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key_codes::enter;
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

} // namespace

std::filesystem::path sdl_data_dir(const sdl_host_options& o)
{
    if (o.data_dir) {
        return *o.data_dir;
    }
    char* pref = SDL_GetPrefPath(o.organisation.c_str(), o.program.c_str());
    std::filesystem::path p = pref != nullptr ? pref : ".";
    SDL_free(pref);
    return p;
}

sdl_host::sdl_host(sdl_window& window, const asset_catalog& assets, const sdl_host_options& o,
                   const world_maker& make)
    : m_window(window), m_assets(assets), m_painter(window.renderer(), assets), m_audio(assets), m_ads(o.show_ads),
      m_voice(sdl_platform::make_voice()), m_save_dir(sdl_data_dir(o)), m_ini(sdl_platform::save_store(m_save_dir)),
      m_save_file(o.save_file), m_shots(o.shots), m_prompt(sdl_platform::name_prompt(m_painter)),
      m_reload(o.reload), m_own_data_dir(o.data_dir.has_value()), m_make(make)
{
    m_links.replaying = !o.open_links;
    m_frame.set_measure([this](std::string_view font, std::string_view text) {
        return m_painter.measure(std::string(font), std::string(text));
    });
    m_audio.on_missing_file = sdl_platform::late_file_hook();
    m_audio.on_file_done = sdl_platform::late_file_done_hook();
    m_painter.on_missing_file = sdl_platform::late_file_hook();
    m_painter.set_keeps_frames(sdl_platform::output_keeps_frames(window.renderer()));
    std::vector<std::string> on_demand;
    for (const auto& [name, s] : assets.sounds()) {
        if (s.role == asset_role::music) {
            on_demand.push_back((assets.root() / s.file).string());
        }
    }
    for (const font_asset* f : assets.fallback_fonts()) {
        on_demand.push_back((assets.root() / f->file).string());
    }
    sdl_platform::files_on_demand(on_demand);
    if (o.watch && m_reload) {
        m_watch.emplace(*o.watch, ".txt");
    }
    m_world = m_make(services{m_frame, m_audio, *m_ini, m_recording_prompt, m_links, m_ads, m_process, assets, *m_voice});
    // The first present shows the first scene as it starts (the splash: all white)
    // instead of an empty frame, while what the first tick shows rasterizes behind it.
    m_world->draw_now();
}

void sdl_host::restart_game()
{
    m_audio.stop_all();
    m_world.reset();
    m_world = m_make(services{m_frame, m_audio, *m_ini, m_recording_prompt, m_links, m_ads, m_process, m_assets, *m_voice});
    m_world->draw_now();
    m_events.clear();
    m_finger.reset();
    m_quit = false;
    m_dirty = true;
    m_waiting = false;
    m_last_counter = 0;
    m_clock.reset();
}

void sdl_host::set_away(bool away)
{
    if (away == m_away) {
        return;
    }
    m_away = away;
    if (away) {
        m_audio.pause_all();
        return;
    }
    m_audio.resume_all();
    // The time away is not the game's: its clock starts again from now.
    m_last_counter = 0;
    m_dirty = true;
}

bool sdl_host::waits_for_files()
{
    // Input read with a text font still to come would be laid out in the wrong widths.
    const bool input = !m_events.empty() || m_prompt->has_answer();
    return (input && m_painter.text_fonts_to_come()) || (m_waiting && m_painter.waits_for_files(m_frame.calls()));
}

void sdl_host::retry_missing_files()
{
    m_painter.retry_missing_fonts();
    m_audio.retry_missing();
    m_dirty = true;
}

SDL_Window* sdl_host::sdl_window_handle() const
{
    return m_window.window();
}

void sdl_host::tick_world()
{
    m_frame.clear();
    m_world->tick(m_events);
    if (m_recorder != nullptr) {
        m_recorder->ticked(m_events);
    }
    m_events.clear();
}

std::optional<std::vector<std::string>> sdl_host::reload_scripts()
{
    if (!m_reload) {
        return std::nullopt;
    }
    m_reload_wanted = false;
    // The files this reload reads anew: those the watch saw saved, and any saved since.
    std::vector<std::string> saved = std::move(m_saved);
    m_saved.clear();
    if (m_watch) {
        for (std::string& name : m_watch->changed()) {
            if (std::find(saved.begin(), saved.end(), name) == saved.end()) {
                saved.push_back(std::move(name));
            }
        }
    }
    m_reload_errors = m_reload(*m_world);
    for (const std::string& e : m_reload_errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (m_reload_errors.empty()) {
        std::string names;
        for (std::size_t i = 0; i < saved.size() && i < 3; ++i) {
            names += (i > 0 ? ", " : " ") + saved[i];
        }
        if (saved.size() > 3) {
            names += " and " + std::to_string(saved.size() - 3) + " other scripts";
        }
        m_note = "Reloaded" + (names.empty() ? std::string(" the chapter scripts") : names);
        m_note_until_ms = SDL_GetTicks64() + 2000;
        std::fprintf(stderr, "midnight-letters: %s\n", m_note.c_str());
    } else {
        m_note_until_ms = 0;
        std::fprintf(stderr, "midnight-letters: the chapter scripts were not taken (%zu error%s); the old ones play on\n",
                     m_reload_errors.size(), m_reload_errors.size() == 1 ? "" : "s");
    }
    // The line's new text is drawn now, not at the next tick: a still screen may not tick again until a tap.
    m_frame.clear();
    m_world->draw_now();
    m_dirty = true;
    if (m_recorder != nullptr) {
        const std::string when = " at tick " + std::to_string(m_world->ticks());
        m_recorder->comment(m_reload_errors.empty()
                                ? "F5: the chapter scripts were read again" + when + "; a replay plays the scripts it finds"
                                : "F5: the chapter scripts were refused" + when + " (" +
                                      std::to_string(m_reload_errors.size()) + " errors); the old ones played on");
    }
    // The next tick draws the line's new text.
    return m_reload_errors;
}

bool sdl_host::replace_save(const std::optional<std::string>& text, std::string& error)
{
    if (!m_own_data_dir) {
        error = "savefile replaces the save file: give --data-dir DIR so that your own save is not touched";
        return false;
    }
    return file_ini_store::replace_file(save_path(), text, error);
}

draw_list sdl_host::error_panel() const
{
    draw_list panel;
    panel.rect(0, 0, 800, 600, colour{10, 10, 16}, 0.55, true);
    panel.round_rect(20, 20, 780, 580, colour{40, 16, 20}, 0.96, true);
    panel.round_rect(20, 20, 780, 580, colour{235, 90, 90}, 1, false);
    const std::string head = "The chapter scripts were not taken: " + std::to_string(m_reload_errors.size()) +
                             (m_reload_errors.size() == 1 ? " error." : " errors.") +
                             " The game goes on with the old ones. Fix them and press F5.";
    panel.text("", 40, 36, head, 720, 0, corner_colours::plain(colour{255, 200, 200}), 1);
    // One text, one error a line: the painter wraps and stacks them. A "#" in a
    // message would break a line where the file has none.
    constexpr std::size_t most = 12;
    std::string list;
    for (std::size_t i = 0; i < m_reload_errors.size() && i < most; ++i) {
        std::string line = m_reload_errors[i];
        std::replace(line.begin(), line.end(), '#', ' ');
        list += (i > 0 ? "#" : "") + line;
    }
    if (m_reload_errors.size() > most) {
        list += "#... and " + std::to_string(m_reload_errors.size() - most) + " more (midnight-letters --check lists them)";
    }
    panel.text("", 40, 104, list, 720, 0, corner_colours::plain(colour{255, 255, 255}), 1);
    return panel;
}

void sdl_host::look_at_scripts()
{
    if (!m_watch) {
        return;
    }
    const std::vector<std::string> now = m_watch->changed();
    if (!now.empty()) {
        // Still being written, perhaps: wait for a look that finds nothing new.
        for (const std::string& name : now) {
            if (std::find(m_saved.begin(), m_saved.end(), name) == m_saved.end()) {
                m_saved.push_back(name);
            }
        }
        return;
    }
    if (!m_saved.empty()) {
        m_reload_wanted = true;
    }
}

bool sdl_host::note_showing() const
{
    return !m_note.empty() && SDL_GetTicks64() < m_note_until_ms;
}

draw_list sdl_host::reload_note() const
{
    draw_list note;
    note.round_rect(250, 546, 550, 582, colour{20, 36, 28}, 0.92, true);
    note.round_rect(250, 546, 550, 582, colour{120, 220, 160}, 1, false);
    note.text("", 262, 554, m_note, 276, 0, corner_colours::plain(colour{220, 255, 230}), 1);
    return note;
}

bool sdl_host::is_over() const
{
    return m_world->is_ended() || m_quit;
}

frame_result sdl_host::run_frame()
{
    frame_result r;
    if (is_over()) {
        r.running = false;
        return r;
    }
    // Taps made while the game waits for its files are not kept for later.
    pump(!m_waiting);
    if (m_away) {
        // Nothing is due until the player is back: wait for that event alone.
        r.idle_ms = std::numeric_limits<double>::infinity();
        r.running = !is_over();
        return r;
    }
    if (waits_for_files()) {
        // The game stands still, the last frame on screen, until they land (a landing file wakes the loop).
        m_waiting = true;
        r.idle_ms = std::numeric_limits<double>::infinity();
        r.running = !is_over();
        return r;
    }
    if (m_waiting) {
        // The time spent waiting is not the game's: its clock starts again from now.
        m_waiting = false;
        m_last_counter = 0;
        m_dirty = true;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = m_last_counter != 0 ? static_cast<double>(now - m_last_counter) /
                                                     static_cast<double>(SDL_GetPerformanceFrequency())
                                               : 0.0;
    m_last_counter = now;
    const frame_clock::plan plan = m_clock.advance(elapsed, m_world->quiet_ticks(), !m_events.empty() || m_prompt->has_answer());
    if (plan.skip > 0) {
        m_world->skip_quiet_ticks(plan.skip);
        if (m_recorder != nullptr) {
            m_recorder->idled(plan.skip);
        }
    }
    const std::uint64_t now_ms = SDL_GetTicks64();
    if (m_watch && now_ms >= m_next_look_ms) {
        m_next_look_ms = now_ms + 250;
        look_at_scripts();
    }
    if (m_reload_wanted) {
        reload_scripts();
    }
    if (!m_note.empty() && !note_showing()) {
        m_note.clear(); // its two seconds are up: draw the screen without it
        m_dirty = true;
    }
    for (int i = 0; i < plan.run && !m_world->is_ended(); ++i) {
        tick_world();
        r.ticked = true;
    }
    // Without a tick or a reason to redraw the frame on screen is still the newest.
    if (r.ticked || m_dirty || m_card_shown != m_ads.card_visible || m_prompt->is_showing()) {
        if (m_painter.waits_for_files(m_frame.calls())) {
            m_waiting = true;
            m_dirty = true;
            r.idle_ms = std::numeric_limits<double>::infinity();
            r.running = !is_over();
            return r;
        }
        r.presented = present(false);
    }
    const bool busy = m_dirty || !m_events.empty() || m_prompt->has_answer() || m_world->is_ended();
    r.idle_ms = m_clock.wait_ms(r.presented || r.ticked, busy, busy ? 0 : m_world->quiet_ticks());
    // Wake to look at the watched folder, and to take the reload note down on time.
    if (m_watch) {
        r.idle_ms = std::min(r.idle_ms, 250.0);
    }
    if (note_showing()) {
        r.idle_ms = std::min(r.idle_ms, static_cast<double>(m_note_until_ms - SDL_GetTicks64()) + 1);
    }
    if (m_prompt->is_showing()) {
        r.idle_ms = std::min(r.idle_ms, m_prompt->ms_to_blink(SDL_GetTicks64()));
    }
    r.running = !is_over();
    return r;
}

int sdl_host::play()
{
    return sdl_platform::play(*this);
}

void sdl_host::set_window_icon()
{
    if (m_assets.icon_file().empty()) {
        return;
    }
    const std::string path = (m_assets.root() / m_assets.icon_file()).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (icon == nullptr) {
        std::fprintf(stderr, "midnight-letters: cannot draw the window's icon %s: %s\n", path.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window.window(), icon);
    SDL_FreeSurface(icon);
}

bool sdl_host::resize(int width, int height, std::string& error)
{
    if (width < 320 || height < 240 || width > 8192 || height > 8192) {
        error = "window takes a width of 320 to 8192 and a height of 240 to 8192 pixels";
        return false;
    }
    // The offscreen driver keeps drawing at the size it started with.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "offscreen") {
        error = "the offscreen video driver cannot resize its window: run under Xvfb (xvfb-run) instead";
        return false;
    }
    SDL_SetWindowSize(m_window.window(), width, height);
    pump(false);
    m_dirty = true;
    present(true);
    return true;
}

int sdl_host::contact_sheet(const std::filesystem::path& file)
{
    return draw_contact_sheet(m_window.renderer(), m_painter, m_assets, file);
}

void sdl_host::step(const std::vector<input_event>& events)
{
    pump(false);
    look_at_scripts();
    if (m_reload_wanted) {
        reload_scripts();
    }
    // Scripted taps meet the stand-in advert and the error panel just as a player's would.
    for (const input_event& e : events) {
        if (e.kind == input_event::type::key || e.kind == input_event::type::wheel) {
            if (!m_ads.card_visible && m_reload_errors.empty()) {
                m_events.push_back(e);
            }
        } else {
            add_press({static_cast<float>(e.x), static_cast<float>(e.y)}, e.kind == input_event::type::press);
        }
    }
    tick_world();
    present(true);
}

std::vector<sound_state> sdl_host::sounds() const
{
    std::vector<sound_state> out;
    for (const auto& p : m_audio.now_playing()) {
        out.push_back({p.name, p.loop});
    }
    return out;
}

bool sdl_host::shot(const std::string& file, std::string& error)
{
    std::optional<shot_file> target = shot_file::open(m_shots, file, error);
    if (!target) {
        return false;
    }
    SDL_Renderer* renderer = m_window.renderer();
    render(true);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The PNG goes to the checked folder's temporary file, never to the path again.
    const int fd = ::dup(target->fd());
    FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (out == nullptr && fd >= 0) {
        ::close(fd);
    }
    SDL_RWops* rw = out != nullptr ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
    if (rw == nullptr && out != nullptr) {
        std::fclose(out);
    }
    bool ok = s != nullptr && rw != nullptr &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG_RW(s, rw, 0) == 0;
    // Closing the stream flushes it: a full disk shows here, not as a short file.
    if (rw != nullptr && SDL_RWclose(rw) != 0) {
        ok = false;
    }
    if (!ok) {
        error = std::string("cannot save ") + file + ": " + SDL_GetError();
    }
    SDL_FreeSurface(s);
    SDL_RenderPresent(renderer);
    return ok && target->commit(error);
}

void sdl_host::render(bool whole)
{
    m_painter.update_layout();
    const bool overlay = m_ads.card_visible || !m_reload_errors.empty() || note_showing() || m_prompt->is_showing();
    m_painter.begin_frame(m_shown, whole || overlay || m_overlay_drawn);
    m_overlay_drawn = overlay;
    m_painter.clear();
    m_painter.paint_beyond(m_shown);
    m_painter.paint(m_shown);
    if (m_ads.card_visible) {
        m_painter.paint(sdl_ads::card(m_assets).calls());
    }
    if (!m_reload_errors.empty()) {
        m_painter.paint(error_panel().calls());
    } else if (note_showing()) {
        m_painter.paint(reload_note().calls());
    }
    m_prompt->paint(m_window.renderer(), SDL_GetTicks64());
    m_painter.end_frame();
}

// Shows the newest frame if it differs from the one on screen; true if it presented.
bool sdl_host::present(bool force)
{
    const std::string prompt_look = m_prompt->look(SDL_GetTicks64());
    if (!force && !m_dirty && m_frame.calls() == m_shown && m_card_shown == m_ads.card_visible &&
        prompt_look == m_prompt_look) {
        return false;
    }
    m_prompt_look = prompt_look;
    m_shown = m_frame.calls();
    m_card_shown = m_ads.card_visible;
    // Something besides the calls changed what they draw (a file landed, the window was shown again).
    const bool whole = force || m_dirty;
    m_dirty = false;
    // The first frame draws only what it shows: rasterizing ahead starts once it is up.
    if (m_presents > 0) {
        m_painter.keep_ahead(m_world->sprites_ahead());
    }
    render(whole);
    SDL_RenderPresent(m_window.renderer());
    if (m_presents == 0) {
        m_painter.keep_ahead(m_world->sprites_ahead());
        // Drawing the icon from its SVG waits until the first frame is up.
        set_window_icon();
    }
    ++m_presents;
    m_painter.trim_caches();
    return true;
}

SDL_FPoint sdl_host::scene_point(float wx, float wy) const
{
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_window.window(), &ww, &wh);
    SDL_GetRendererOutputSize(m_window.renderer(), &ow, &oh);
    const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    return m_painter.to_scene(wx * sx, wy * sy);
}

SDL_FPoint sdl_host::finger_point(float fx, float fy) const
{
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_window.renderer(), &ow, &oh);
    return m_painter.to_scene(fx * static_cast<float>(ow), fy * static_cast<float>(oh));
}

void sdl_host::add_screen_press(SDL_FPoint p, bool down)
{
    // Beyond the scene is not the scene: a tap there reaches nothing, nor does its lift.
    if (down) {
        m_press_beyond = p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 600;
    }
    if (!m_press_beyond) {
        add_press(p, down);
    }
}

void sdl_host::add_press(SDL_FPoint p, bool down)
{
    // The stand-in advert takes the tap that closes it; the reload's error panel takes every tap.
    if (m_ads.take_press(down) || !m_reload_errors.empty()) {
        return;
    }
    m_events.push_back(down ? input_event::press(p.x, p.y) : input_event::release(p.x, p.y));
}

void sdl_host::pump(bool deliver)
{
    SDL_Event e;
    // Once the prompt has its answer, the events after it wait for the tick after the answer's.
    while (!m_prompt->has_answer() && SDL_PollEvent(&e) != 0) {
        if (deliver && m_prompt->is_showing() && to_prompt(e)) {
            continue;
        }
        switch (e.type) {
        case SDL_QUIT: m_quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_dirty = true;
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                set_away(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                set_away(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (deliver && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                add_screen_press(scene_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                 e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            if (finger_counts(e) && deliver) {
                add_screen_press(finger_point(e.tfinger.x, e.tfinger.y), e.type == SDL_FINGERDOWN);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F5 && e.key.repeat == 0) {
                m_reload_wanted = m_reload != nullptr;
            } else if (e.key.keysym.sym == SDLK_F11) {
                m_window.set_full_screen(!m_window.is_full_screen());
                m_dirty = true;
            } else if (deliver && !m_ads.card_visible && m_reload_errors.empty()) {
                const int code = game_key(e.key.keysym);
                // Only the keys that scroll repeat while held; a held story key acts once.
                if (code >= 0 && (e.key.repeat == 0 || is_scrolling_key(code))) {
                    m_events.push_back(input_event::key(code));
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (deliver && !m_ads.card_visible && m_reload_errors.empty() && e.wheel.y != 0) {
                const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                m_events.push_back(input_event::wheel(steps));
            }
            break;
        default: break;
        }
    }
}

bool sdl_host::finger_counts(const SDL_Event& e)
{
    return e.type == SDL_FINGERDOWN ? m_finger.down(e.tfinger.fingerId, SDL_GetNumTouchFingers(e.tfinger.touchId))
                                    : m_finger.up(e.tfinger.fingerId);
}

bool sdl_host::to_prompt(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: m_prompt->take(e, std::nullopt); return true;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F5 || e.key.keysym.sym == SDLK_F11) {
            return false;
        }
        m_prompt->take(e, std::nullopt);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL: return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            m_prompt->take(e, scene_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        return true;
    case SDL_FINGERDOWN: finger_counts(e); return true;
    case SDL_FINGERUP:
        if (finger_counts(e)) {
            m_prompt->take(e, finger_point(e.tfinger.x, e.tfinger.y));
        }
        return true;
    default: return false;
    }
}

} // namespace ml
