#pragma once

#include "game/runtime/draw_list.hpp"
#include "game/runtime/links.hpp"
#include "game/runtime/process.hpp"
#include "game/runtime/text_prompt.hpp"
#include "platform/sdl/sdl_platform.hpp"

#include "platform/sdl/text_field.hpp"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ml {

class sdl_painter;

class sdl_links final : public links {
public:
    void open(std::string_view address) override;
    std::vector<std::string> opened;
    // A replay (a recording someone sent, a --script) logs its links instead of opening them.
    bool replaying = false;
};

// The name prompt as an in-game panel over the game, using SDL's text input
// (so a phone's keyboard and any input method work). Nothing waits for it:
// while it shows, the host hands it the window's keys, typing and taps instead
// of giving them to the game, and paints it over each frame; Enter, Escape or
// a tap on its buttons close it with the answer the world takes next tick.
class sdl_prompt final : public host_prompt {
public:
    explicit sdl_prompt(sdl_painter& painter) : m_painter(painter) {}
    void open(std::string_view message, std::string_view filled) override;
    // Escape or Cancel answers `filled`: the name stays as it was.
    std::optional<std::string> take_answer() override;
    // Answers given ahead (a --script run) are taken without showing the panel;
    // one queued while the panel shows answers it.
    void queue(std::string answer) override { m_answers.push_back(std::move(answer)); }

    // The panel is up: every key, typing and tap in the window is its own.
    bool is_showing() const override { return m_edit.has_value(); }
    // An answer waits for the next tick.
    bool has_answer() const override { return m_answer.has_value() || (m_open && !m_answers.empty()); }
    // One window event while the panel shows. `at`: where a button or finger
    // was lifted, in scene pixels (the host's one mapping from the window).
    void take(const SDL_Event& e, std::optional<SDL_FPoint> at) override;
    // What the panel shows at this moment (the caret blinks): the host presents again when it changes.
    std::string look(std::uint64_t now_ms) const override;
    // Paints the panel over what the renderer holds.
    void paint(SDL_Renderer* renderer, std::uint64_t now_ms) override;
    // Milliseconds until the caret blinks.
    double ms_to_blink(std::uint64_t now_ms) const override;

private:
    bool caret_on(std::uint64_t now_ms) const;
    // Nothing: cancelled.
    void close(std::optional<std::string> typed);

    sdl_painter& m_painter;
    std::deque<std::string> m_answers;
    bool m_open = false;
    std::string m_message;
    std::string m_filled;
    std::optional<text_field> m_edit;
    std::string m_composing;
    std::uint64_t m_blink_from = 0;
    std::optional<std::string> m_answer;
};

} // namespace ml
