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
    // Auto and Skip read on by this timer; the letters of a line appear by the next.
    static constexpr int pace_timer = 1;
    static constexpr int letters_timer = 2;
    // Skip reads about twenty lines a second.
    static constexpr int skip_delay = 3;
    // Auto waits for a line as long as it takes to read it: a pause, then a little for every letter.
    static constexpr int auto_pause = 90;
    static constexpr int auto_per_letter = 4;

    explicit chapter_runner(const chapter_script& script) : m_script(script) {}

    void on_create(world& w) override;
    // Runs the tap entry of the current frame, if any: at most one entry per press.
    // While a line's letters are appearing, the press shows the whole line instead.
    void on_press_anywhere(world& w) override;
    // The reply timer runs the reply entry of the current frame; the pace timer
    // reads on for Auto and Skip; the letters timer shows the next letters.
    void on_timer(world& w, int index) override;
    // H and Page Up open the history of the chapter's lines; so does the wheel turned up.
    // Space, Enter, Right and Page Down read on as a tap does; at a choice 1, 2 and 3
    // take an option and Up/Down move the ring that Enter takes; at the look chooser
    // Left/Right change the look and Enter confirms it.
    void on_key(world& w, int code) override;
    void on_wheel(world& w, int steps) override;
    void on_draw(world& w, canvas& c) override;
    // The backdrops and portraits of the next few entries, and the next scene near the end.
    void sprites_ahead(const world& w, std::vector<sprite_image>& out) const override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    // A choice button's press (its option's index), or Confirm's at the look chooser (0).
    void take_choice(world& w, int option);
    // The name prompt's answer.
    void take_name(world& w, const std::string& name);
    // The script was swapped under the running chapter: show the current place from it.
    void show_current(world& w);

    // The reading settings changed: the pace and the letters follow them from here.
    void reading_changed(world& w);
    // The text the dialogue box draws now: the line, or as much of it as has appeared.
    std::string shown_dialogue() const;
    bool is_typing() const { return !m_typed.empty(); }
    // The choice button the keyboard's ring is on (0 to 2), or -1.
    int choice_focus() const { return m_focus; }

    // What the chapter waits for now.
    step_answer waits(const world& w) const;
    const chapter_script& script() const { return m_script; }
    // Every line shown in this chapter so far, oldest first.
    const std::vector<history_line>& lines_read() const { return m_read; }

    std::string chapter_title;
    std::string chapter_number;

private:
    // Carries out a step: the world's part of it, the view, the lines read, and
    // what follows a new line (the voice, the letters, the pace). `frame` is where the step ran.
    void run(world& w, const story_step& step, int frame, bool note = true);
    void apply(world& w, const story_effects& e);
    // Adds what a step has just put on screen to the lines read: the line it
    // ran, and the option taken when the story has moved on past a choice.
    void note_reading(world& w, const story_step& step);
    void open_history(world& w);
    void after_step(world& w, const story_step& step, int frame);
    // Whether Auto and Skip may run the current frame's entry now, and whether it was read before.
    bool may_read_on(const world& w) const;
    bool next_is_read(const world& w) const;
    void arm_pace(world& w);
    // Runs the tap entry, as a press does once no letters are appearing.
    void read_on(world& w);
    int frame_now(const world& w) const;

    const chapter_script& m_script;
    story_place m_place;
    std::vector<history_line> m_read;
    double m_noted_frame = -1;
    std::string m_typed; // the line laid out in rows while its letters appear; "" once shown whole
    int m_typed_ticks = 0;
    std::size_t m_shown_letters = 0;
    bool m_by_skip = false;
    int m_focus = -1;
};

} // namespace ml
