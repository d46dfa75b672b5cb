#pragma once

#include "game/runtime/draw_list.hpp"
#include "game/runtime/links.hpp"
#include "game/runtime/process.hpp"
#include "game/runtime/text_prompt.hpp"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace ml {

class text_field;

class sdl_painter;

class sdl_links final : public links {
public:
    void open(std::string_view address) override;
    std::vector<std::string> opened;
};

class sdl_process final : public process {
public:
    void end() override { requests.emplace_back("end"); }
    void restart() override { requests.emplace_back("restart"); }
    std::vector<std::string> requests;
};

// The name prompt as an in-game panel over the frozen game, using SDL's text
// input (so a phone's keyboard and any input method work). It runs its own
// small event loop until Enter, Escape or a tap on its buttons.
class sdl_prompt final : public text_prompt {
public:
    sdl_prompt(SDL_Renderer* renderer, sdl_painter& painter, std::function<const std::vector<draw_call>&()> frame)
        : m_renderer(renderer), m_painter(painter), m_frame(std::move(frame))
    {
    }
    // Escape or Cancel returns `filled`: the name stays as it was.
    std::string ask(std::string_view message, std::string_view filled) override;
    // Answers given ahead (a --script run) are returned without opening the panel.
    void queue(std::string answer) { m_answers.push_back(std::move(answer)); }
    bool quit_requested = false;

private:
    void draw(std::string_view message, const text_field& edit, const std::string& composing, bool caret_on);

    SDL_Renderer* m_renderer;
    sdl_painter& m_painter;
    std::function<const std::vector<draw_call>&()> m_frame;
    std::deque<std::string> m_answers;
};

} // namespace ml
