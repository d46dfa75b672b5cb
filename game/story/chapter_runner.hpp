#pragma once

#include "game/runtime/object.hpp"
#include "game/story/chapter_script.hpp"
#include "game/story/story_step.hpp"

#include <string>
#include <vector>

namespace ml {

// One line as the player read it, for the history.
struct history_line {
    std::string speaker; // the speaker key
    std::string name;    // the name tag as it read then; "" for the narrator
    std::string text;
    bool is_choice = false; // the option the player took
};

// The chapter object: the story step (story_step.hpp) is the chapter's one
// interpreter; this object hands it the inputs (a press, the reply timer, a
// choice, the name), carries out what the step asks of the world, and draws
// the view the step says is on screen.
class chapter_runner final : public object, public story_view {
public:
    static constexpr int reply_timer = 0;
    static constexpr int reply_delay = 10;

    explicit chapter_runner(const chapter_script& script) : m_script(script) {}

    void on_create(world& w) override;
    // Runs the tap entry of the current frame, if any: at most one entry per press.
    void on_press_anywhere(world& w) override;
    // The reply timer: runs the reply entry of the current frame.
    void on_timer(world& w, int index) override;
    // H and Page Up open the history of the chapter's lines; so does the wheel turned up.
    void on_key(world& w, int code) override;
    void on_wheel(world& w, int steps) override;
    void on_draw(world& w, canvas& c) override;
    // The backdrops and portraits of the next few entries, and the next scene near the end.
    void sprites_ahead(const world& w, std::vector<std::string>& out) const override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    // A choice button's press (its option's index), or Confirm's at the look chooser (0).
    void take_choice(world& w, int option);
    // The name prompt's answer.
    void take_name(world& w, const std::string& name);
    // The script was swapped under the running chapter: show the current place from it.
    void show_current(world& w);

    // What the chapter waits for now.
    step_answer waits(const world& w) const;
    const chapter_script& script() const { return m_script; }
    // Every line shown in this chapter so far, oldest first.
    const std::vector<history_line>& lines_read() const { return m_read; }

    std::string chapter_title;
    std::string chapter_number;

private:
    // Carries out a step: the world's part of it, the view, the lines read.
    void run(world& w, const story_step& step, bool note = true);
    void apply(world& w, const story_effects& e);
    // Adds what a step has just put on screen to the lines read: the line it
    // ran, and the option taken when the story has moved on past a choice.
    void note_reading(world& w, const story_step& step);
    void open_history(world& w);

    const chapter_script& m_script;
    story_place m_place;
    std::vector<history_line> m_read;
    double m_noted_frame = -1;
};

} // namespace ml
