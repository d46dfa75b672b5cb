#pragma once

#include "game/runtime/driver_host.hpp"
#include "game/runtime/frame_clock.hpp"
#include "game/runtime/input_log.hpp"
#include "platform/files/file_ini_store.hpp"
#include "platform/files/folder_watch.hpp"
#include "platform/sdl/one_finger.hpp"
#include "platform/sdl/sdl_ads.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_services.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ml {

class sdl_window;

struct sdl_host_options {
    bool show_ads = false;
    // Where the ini store keeps its files; unset: SDL's storage folder for
    // this organisation and program name.
    std::optional<std::filesystem::path> data_dir;
    std::string organisation;
    std::string program;
    std::string save_file; // the ini store's file the driver's `save` shows
    // F5: reads the scripts again and returns their errors (none: taken). Unset
    // where the scripts are not files in a folder (the browser build).
    std::function<std::vector<std::string>(world&)> reload;
    // A folder whose saved scripts are read again at once, as F5 would (the desktop's --chapters DIR).
    std::optional<std::filesystem::path> watch;
    // The only folder the driver's `shot FILE` writes in (--shots DIR; the current folder).
    std::filesystem::path shots = ".";
    bool open_links = true; // false in a replay: links are logged, not opened
};

// The folder the ini store keeps its files in: o.data_dir, else SDL's storage
// folder for the organisation and program (made when missing; the current
// folder when there is none). Needs no window.
std::filesystem::path sdl_data_dir(const sdl_host_options& o);

// What one call of run_frame did.
struct frame_result {
    bool running = true;  // false once the game has ended or the window was closed
    bool ticked = false;  // at least one tick ran
    bool presented = false;
    // How long the caller may wait for input before the next call without falling
    // behind (0: call again soon). On a still screen it runs to the tick that can
    // change something, and is infinite when none will: wait for input alone.
    double idle_ms = 0;
};

// The game in a window: SDL events in as neutral presses and keys, 60 ticks a
// second on a fixed step, recorded frames out, presented only when they change.
class sdl_host final : public driver_host {
public:
    sdl_host(sdl_window& window, const asset_catalog& assets, const sdl_host_options& o, const world_maker& make);

    // One frame of the real game: takes the waiting events, runs the ticks
    // that are due since the last call (at most a few after a stall), and
    // presents if the frame changed (or the name prompt's panel did). Never blocks.
    // The desktop calls it in play()'s loop; a browser calls it from its frame callback.
    frame_result run_frame();
    // The desktop's loop: run_frame until the game ends, sleeping while nothing is due.
    // In a browser it hands run_frame to the page's frame callback and does not return.
    int play();
    // Every sprite and backdrop with its name onto one PNG; returns the exit code.
    int contact_sheet(const std::filesystem::path& file);

    // A key from outside SDL's events (a page's back gesture), played with the next tick.
    void queue_key(int code) { m_events.push_back(input_event::key(code)); }
    // Files that could not be opened yet (a browser still downloading them) are tried again.
    void retry_missing_files();
    // The game stands still until files on their way land: the frame it would
    // show draws from one, or the input it would read needs a text font.
    bool waiting_for_files() const { return m_waiting; }
    // Once the game has ended where the program cannot close (a page): silence, then
    // on restart_game() a fresh game from the first scene.
    void silence() { m_audio.stop_all(); }
    // The player has left (a hidden page, a minimised window): the sound holds and
    // the game's clock stands still, so no timer runs meanwhile; on return both go
    // on from where they were.
    void set_away(bool away);
    bool is_away() const { return m_away; }
    void restart_game();
    // Where images cannot be made on a thread: makes one ahead of need; false if none waited.
    bool work_ahead() { return m_painter.work_ahead(); }
    // The frame presented last was drawn only where it differed from the one before.
    bool drew_part() const { return m_painter.drew_part(); }
    SDL_Window* sdl_window_handle() const;

    world& game() override { return *m_world; }
    // The driver's tick: waiting window events are taken (but not played), then
    // these events, one tick, and the frame presented.
    void step(const std::vector<input_event>& events) override;
    void queue_answer(std::string answer) override { m_prompt->queue(std::move(answer)); }
    std::vector<sound_state> sounds() const override;
    double gain() const override { return m_audio.gain(); }
    std::vector<std::string> ads_calls() const override { return m_ads.calls; }
    std::vector<std::string> links_opened() const override { return m_links.opened; }
    std::vector<std::string> process_requests() const override { return m_process.requests; }
    const std::vector<draw_call>& last_frame() const override { return m_frame.calls(); }
    std::filesystem::path save_path() const override { return m_save_dir / m_save_file; }
    bool shot(const std::string& file, std::string& error) override;
    bool resize(int width, int height, std::string& error) override;
    // The asset list's icon, drawn for the window manager's title bar and task switcher.
    void set_window_icon();
    // Only with --data-dir: a replay must never overwrite the player's own save.
    bool replace_save(const std::optional<std::string>& text, std::string& error) override;
    std::optional<std::vector<std::string>> reload_scripts() override;
    void set_recorder(input_log* r) override
    {
        m_recorder = r;
        m_recording_prompt.log = r;
    }

private:
    // One tick with the events gathered for it, told to the recorder.
    void tick_world();
    // The panel over the scene that lists a refused reload's errors.
    draw_list error_panel() const;
    // A script saved in the watched folder asks for a reload once the folder has settled.
    void look_at_scripts();
    // "Reloaded chapter_02.txt" at the top of the screen for two seconds after a reload is taken.
    draw_list reload_note() const;
    bool note_showing() const;
    // Draws the frame shown; `whole`: all of it, not only where it differs from the last one drawn.
    void render(bool whole);
    bool present(bool force);
    // Window pixels, and a finger's place (0..1 of the window), to scene pixels.
    SDL_FPoint scene_point(float wx, float wy) const;
    SDL_FPoint finger_point(float fx, float fy) const;
    // While the name prompt shows, the window's keys, typing and taps are its own: true if it took this one.
    bool to_prompt(const SDL_Event& e);
    // A finger down or up: true when it is the one a tap is read from.
    bool finger_counts(const SDL_Event& e);
    void add_press(SDL_FPoint p, bool down);
    // A player's press or lift on the screen: only those on the scene reach the game.
    void add_screen_press(SDL_FPoint p, bool down);
    void pump(bool deliver);
    bool is_over() const;
    // Whether the game must stand still for files on their way (and asks for them first).
    bool waits_for_files();

    sdl_window& m_window;
    const asset_catalog& m_assets;
    sdl_painter m_painter;
    draw_list m_frame;
    std::vector<draw_call> m_shown;
    sdl_audio m_audio;
    sdl_links m_links;
    sdl_ads m_ads;
    recorded_process m_process;
    std::unique_ptr<voice> m_voice;
    std::filesystem::path m_save_dir;
    std::unique_ptr<ini_store> m_ini;
    std::string m_save_file;
    std::filesystem::path m_shots;
    std::unique_ptr<host_prompt> m_prompt;
    recording_prompt m_recording_prompt{*m_prompt};
    std::function<std::vector<std::string>(world&)> m_reload;
    bool m_reload_wanted = false;
    std::vector<std::string> m_reload_errors; // shown until the next F5
    std::optional<folder_watch> m_watch;
    std::vector<std::string> m_saved;   // scripts saved since the last reload, waiting for the folder to settle
    std::uint64_t m_next_look_ms = 0;
    std::string m_note;                 // shown until m_note_until
    std::uint64_t m_note_until_ms = 0;
    bool m_own_data_dir = false;
    world_maker m_make;
    std::unique_ptr<world> m_world;
    std::vector<input_event> m_events;
    bool m_quit = false;
    bool m_away = false;
    bool m_waiting = false; // for files on their way: no tick, no present, no new input
    bool m_press_beyond = false; // the press now held began beyond the scene
    bool m_dirty = true;
    bool m_overlay_drawn = false; // the last frame drew more than the game's calls (a card, a panel, the prompt)
    bool m_card_shown = false;
    std::string m_prompt_look; // the prompt's panel as last presented
    // The one finger a tap is read from: a second finger down meanwhile is not a second tap.
    one_finger m_finger;
    std::uint64_t m_presents = 0;
    std::uint64_t m_last_counter = 0; // when run_frame last counted time; 0 before its first call
    frame_clock m_clock;
};

} // namespace ml
