#pragma once

#include "game/runtime/object.hpp"
#include "game/story/chapter_script.hpp"

#include <string>

namespace ml {

// The chapter object: runs one chapter's script, one entry per press.
class chapter_runner final : public object {
public:
    static constexpr int reply_timer = 0;
    static constexpr int reply_delay = 10;

    explicit chapter_runner(const chapter_script& script) : m_script(script) {}

    void on_create(world& w) override;
    // Runs the tap entry of the current frame, if any: at most one entry per press.
    void on_press_anywhere(world& w) override;
    // The reply timer: runs the reply entry of the current frame.
    void on_timer(world& w, int index) override;
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    // Started by a choice button's press.
    void start_reply_timer() { set_timer(reply_timer, reply_delay); }

    const chapter_script& script() const { return m_script; }

    std::string character;
    std::string dialogue;
    std::string chapter_title;
    std::string chapter_number;

private:
    void show_line(world& w, const story_line& line);

    const chapter_script& m_script;
};

// Backdrop index N is the sprite bg_N.
std::string backdrop_sprite(int index);

} // namespace ml
