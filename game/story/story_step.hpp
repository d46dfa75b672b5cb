#pragma once

#include "game/story/chapter_script.hpp"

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

// What the chapter waits for once a step has run.
enum class step_answer {
    wait_press,   // a press runs the next entry; during a reply's ten ticks a press finds nothing to run
    wait_choice,  // a choice button, or the look chooser's Confirm (story_choose)
    wait_name,    // the name prompt's answer (story_name)
    chapter_done, // the end card is up: the next press leaves for the next scene
};

// What the world must do after a step: the chapter object carries it out, in
// this order. The step itself touches only the store.
struct story_effects {
    std::optional<music_change> music; // stop every sound, then play this
    std::optional<int> backdrop;
    std::vector<std::string> buttons; // choice buttons that must stand (those standing stay)
    bool open_look_chooser = false;   // the chooser and its Confirm button
    bool close_choices = false;       // every default_choice goes, and the look chooser with them
    bool notify = false;              // float store.notification_message up the screen
    bool start_reply_timer = false;   // the reply runs when it runs out
    bool ask_name = false;            // open the name prompt, the current name filled in
    bool end_chapter = false;         // the record moves on one chapter, is saved, an advert shows
    std::string next_scene;           // go there at the end of the tick
};

// A step's outcome. One input runs at most one entry; when none ran
// (nothing to run at this frame, an option the frame has not) nothing changed.
struct story_step {
    bool ran = false;
    // A new line is on screen (a question asked again, or one that stays while its reply comes, is not).
    bool new_line = false;
    step_answer answer = step_answer::wait_press;
    story_effects effects;
};

// Where the chapter stands between inputs: the store's frame and option, and
// whether the entry at that frame has run and waits for its answer (the
// question's buttons, the look chooser, the name prompt stand).
struct story_place {
    bool asking = false;
};

// The backdrop under the end card of every chapter.
inline constexpr int end_backdrop = 14;

// The message of the name prompt.
inline constexpr std::string_view name_prompt_message = "Enter your name.";

// The chapter starts: frame 0, no choice, the chapter number into the record.
void story_start(const chapter_script& script, store& s);

// A press: runs the tap entry of the current frame, if there is one.
story_step story_press(const chapter_script& script, store& s, story_place& place);
// The reply timer ran out: runs the reply of the current frame, if there is one.
story_step story_reply(const chapter_script& script, store& s, story_place& place);
// The option with this index was taken (a choice button; 0 is Confirm at the look chooser).
story_step story_choose(const chapter_script& script, store& s, story_place& place, int option);
// The name prompt answered: the name is taken as typed.
story_step story_name(const chapter_script& script, store& s, story_place& place, const std::string& name);

// What the chapter waits for at this place.
step_answer story_waits(const chapter_script& script, const store& s, const story_place& place);
// What is on screen at this place: the title card's empty view at frame 0,
// else the line the last entry showed. The first draw, a live reload and the
// history read it here.
story_view story_view_at(const chapter_script& script, const store& s, const story_place& place);

// The line of a variant entry for the option taken, if the entry has one.
const story_line* variant_line(const frame_entry& entry, const store& s);

} // namespace ml
