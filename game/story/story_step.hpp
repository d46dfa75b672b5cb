#pragma once

#include "game/story/chapter_script.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ml {

struct store;

// What the dialogue box shows of the running chapter.
struct story_view {
    std::string character;
    std::string dialogue;
};

// What the world must do after a step: the chapter object carries it out, in
// this order, and draws the view. The step itself touches only the store and the view.
struct story_effects {
    std::optional<music_change> music; // stop every sound, then play this
    std::optional<int> backdrop;
    std::vector<std::string> buttons; // choice buttons that must stand (those standing stay)
    bool open_look_chooser = false;   // the chooser and its Confirm button
    bool end_chapter = false;         // the record moves on one chapter, is saved, an advert shows
    std::string next_scene;           // go there at the end of the tick
};

// A step's answer: it ran the entry of the current frame and waits for the
// next press, or there was nothing to run and it still waits. Either way one
// press runs at most one entry.
enum class step_answer { ran, nothing_to_run };

struct story_step {
    step_answer answer = step_answer::nothing_to_run;
    story_effects effects;
};

// Asks the player for a name, the current one filled in; returns the answer.
using name_asker = std::function<std::string(const std::string& current)>;

// The chapter starts: frame 0, no choice, the chapter number into the record.
void story_start(const chapter_script& script, store& s, story_view& view);

// A press: runs the tap entry of the current frame, if there is one.
// `look_chooser_open` says whether the chooser already stands (a second tap there changes nothing).
story_step story_press(const chapter_script& script, store& s, story_view& view, bool look_chooser_open,
                       const name_asker& ask_name);

// The reply timer: runs the reply of the current frame, if there is one.
story_step story_reply(const chapter_script& script, store& s, story_view& view);

// Backdrop index N is the sprite bg_N.
std::string backdrop_sprite(int index);

} // namespace ml
