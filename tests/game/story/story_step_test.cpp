/*
 * Tests the story's rules with no game world around them. Each call takes the script, the record
 * and the place, changes the last two and returns a step that lists the effects the world should
 * carry out, so the tests read music, buttons or scene changes as plain data. The record's frame
 * names the entry to run next, while the view is worked out separately from the script, the record
 * and the place. A press runs or asks the current entry; replies, options and names each have a
 * call of their own, which does nothing at an entry of another kind.
 */
#include "game/story/story_step.hpp"

#include "game/chapters/chapter_loader.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/state/store.hpp"

#include <gtest/gtest.h>

namespace ml {
namespace {

// A whole chapter in a few lines, read by the real loader against a catalogue of four names.
const chapter_script& tiny_chapter()
{
    // Parsed once, on the first call, and shared by the tests through a reference; the script is
    // const, so what a test changes stays in its own stepper.
    static const chapter_script script = [] {
        asset_catalog a;
        for (const char* s : {"bgm_calm_night", "bgm_drama"}) {
            a.add_sound({s, std::string(s) + ".ogg"});
        }
        // bg_14 is not named in the script text: it is the backdrop that the end entry asks for.
        for (const char* s : {"bg_4", "bg_14"}) {
            a.add_sprite({s, 0, 0, {"x.svg"}, 800, 600, std::nullopt});
        }
        const chapter_load r = parse_chapter(R"(chapter chapter_02
scene myroom_chapter_02
number 2
next myroom_chapter_03
label "Chapter 02"
title " Dear Chris"
music bgm_calm_night

0   line    story   bg 4  music bgm_drama once  "Night, {name}."
1   looks   story   "Choose your look."
2   name    story   "Hello, {name}!"
3   choice  Chris   "Well?"
      a  "Kiss"    chris_love +1
      b  "Reject"  chris_love -1
4   reply   player
      a  "Yes."
      b  "No."
5   variant
      a  story  "A"
      b  Chris  "B"
6   end
7   exit
)",
                                             "tiny.txt", a);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        return *r.script;
    }();
    return script;
}

// Holds the two things that change, the record and the place, and passes them to each story
// function together with the shared script. It begins at the title card.
struct stepper {
    store s;
    story_place place;
    stepper() { story_start(tiny_chapter(), s); }
    story_step press() { return story_press(tiny_chapter(), s, place); }
    story_step reply() { return story_reply(tiny_chapter(), s, place); }
    story_step choose(int option) { return story_choose(tiny_chapter(), s, place, option); }
    story_step name(const std::string& n) { return story_name(tiny_chapter(), s, place, n); }
    story_view view() const { return story_view_at(tiny_chapter(), s, place); }
    step_answer waits() const { return story_waits(tiny_chapter(), s, place); }
    // At this frame with nothing asked yet, as a press on the frame before would leave it.
    void at(double frame, double temp_choice = 0)
    {
        // The frame is a double, as in the record, so a test can also stand at 6.5, where there is
        // no entry.
        s.current_frame = frame;
        s.temp_choice = temp_choice;
        // With a place left over from an earlier question, the next press would count as asking
        // again and would not report a new line.
        place = {};
    }
};

TEST(story_step, the_start_sets_the_chapter_and_shows_the_title_card)
{
    stepper t;
    t.s.current_frame = 5;
    t.s.temp_choice = 1;
    t.place.asking = true;
    story_start(tiny_chapter(), t.s);
    // story_start is given no place, so the caller clears the old question itself.
    t.place = {};
    EXPECT_EQ(t.s.current_chapter, 2);
    EXPECT_EQ(t.s.current_frame, 0);
    EXPECT_EQ(t.s.temp_choice, 0);
    EXPECT_EQ(t.view().character, "");
    EXPECT_EQ(t.view().dialogue, "");
    EXPECT_EQ(t.waits(), step_answer::wait_press);
}

TEST(story_step, a_press_runs_one_line_and_asks_the_world_for_its_music_and_backdrop)
{
    stepper t;
    t.s.player_name = "Ann";
    const story_step step = t.press();
    EXPECT_TRUE(step.ran);
    EXPECT_TRUE(step.new_line);
    EXPECT_EQ(step.answer, step_answer::wait_press);
    // Entry 0 has run and its text is in view, while the frame already names entry 1.
    EXPECT_EQ(t.s.current_frame, 1);
    EXPECT_EQ(t.view().character, "story");
    EXPECT_EQ(t.view().dialogue, "Night, Ann.");
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(step.effects.music.has_value());
    EXPECT_EQ(step.effects.music->track, "bgm_drama");
    EXPECT_FALSE(step.effects.music->loop);
    EXPECT_EQ(step.effects.backdrop, 4);
    EXPECT_TRUE(step.effects.buttons.empty());
    EXPECT_FALSE(step.effects.end_chapter);
}

TEST(story_step, the_look_chooser_opens_once_and_only_confirm_moves_on)
{
    stepper t;
    t.at(1);
    const story_step open = t.press();
    EXPECT_TRUE(open.effects.open_look_chooser);
    EXPECT_EQ(open.answer, step_answer::wait_choice);
    EXPECT_EQ(t.view().dialogue, "Choose your look.");
    const story_step again = t.press();
    EXPECT_TRUE(again.ran);
    EXPECT_FALSE(again.new_line) << "a tap beside the open chooser shows nothing new";
    EXPECT_FALSE(again.effects.open_look_chooser);
    EXPECT_EQ(again.answer, step_answer::wait_choice);
    EXPECT_EQ(t.s.current_frame, 1) << "Confirm moves on, not a tap";

    // Confirm goes through the same call as an option and counts as option 0.
    const story_step confirm = t.choose(0);
    EXPECT_TRUE(confirm.effects.close_choices);
    // An ordinary option starts the timer for its reply; no reply follows the look.
    EXPECT_FALSE(confirm.effects.start_reply_timer);
    EXPECT_EQ(confirm.answer, step_answer::wait_press);
    EXPECT_EQ(t.s.current_frame, 2);
    EXPECT_EQ(t.view().dialogue, "Choose your look.") << "the instruction stays until the next tap";
}

TEST(story_step, the_name_prompt_waits_for_its_answer_and_takes_it_as_typed)
{
    // A letter outside ASCII, an empty name and one with extra blanks must all come through
    // unchanged, so the empty one gives "Hello, !".
    for (const std::string typed : {"Zoë", "", "  two  blanks "}) {
        stepper t;
        t.at(2);
        t.s.player_name = "Player";
        // At frame 2 the view still has the instruction of entry 1, and the prompt must leave it
        // there.
        const story_view before = t.view();
        const story_step ask = t.press();
        EXPECT_TRUE(ask.effects.ask_name);
        EXPECT_EQ(ask.answer, step_answer::wait_name);
        EXPECT_EQ(t.s.current_frame, 2) << "the answer moves on, not the press";
        EXPECT_EQ(t.view().dialogue, before.dialogue) << "the line on screen stays under the prompt";
        EXPECT_FALSE(t.press().effects.ask_name) << "one prompt at a time";

        const story_step answered = t.name(typed);
        EXPECT_TRUE(answered.new_line);
        EXPECT_EQ(answered.answer, step_answer::wait_press);
        EXPECT_EQ(t.s.player_name, typed);
        EXPECT_EQ(t.s.current_frame, 3);
        EXPECT_EQ(t.view().character, "story");
        EXPECT_EQ(t.view().dialogue, "Hello, " + typed + "!");
    }
    stepper elsewhere;
    // Entry 3 is a choice, so the name has no prompt to answer and the record keeps its default.
    elsewhere.at(3);
    EXPECT_FALSE(elsewhere.name("Eve").ran) << "an answer where no prompt was asked changes nothing";
    EXPECT_EQ(elsewhere.s.player_name, "Player");
}

TEST(story_step, a_choice_labels_its_buttons_and_stays_until_one_is_taken)
{
    stepper t;
    t.at(3);
    for (int i = 0; i < 3; ++i) {
        const story_step step = t.press();
        // The buttons are named again on each press, while new_line is true only for the first.
        EXPECT_EQ(step.effects.buttons, (std::vector<std::string>{"button_choice_a", "button_choice_b"}));
        EXPECT_EQ(step.new_line, i == 0) << "asked again, the question is no new line";
        EXPECT_EQ(step.answer, step_answer::wait_choice);
        EXPECT_EQ(t.s.current_frame, 3);
    }
    // The step names the buttons; their words go into the record.
    EXPECT_EQ(t.s.choice_a, "Kiss");
    EXPECT_EQ(t.s.choice_b, "Reject");
    EXPECT_EQ(t.view().character, "Chris");
    EXPECT_EQ(t.view().dialogue, "Well?");
}

TEST(story_step, taking_an_option_applies_it_once_and_starts_the_reply)
{
    struct case_row {
        int option;
        double love;
        const char* reply;
        const char* variant_speaker;
    };
    const case_row cases[] = {{0, 1, "Yes.", "story"}, {1, -1, "No.", "Chris"}};
    for (const case_row& row : cases) {
        stepper t;
        t.at(3);
        t.press();
        // The question is asked a second time on purpose: the option must still count once.
        t.press();
        const story_step taken = t.choose(row.option);
        EXPECT_TRUE(taken.effects.start_reply_timer);
        EXPECT_TRUE(taken.effects.close_choices);
        EXPECT_FALSE(taken.effects.notify) << "these options carry no note";
        EXPECT_FALSE(taken.new_line);
        EXPECT_EQ(t.s.temp_choice, row.option);
        EXPECT_EQ(t.s.chris_love, row.love);
        EXPECT_EQ(t.s.current_frame, 4);
        EXPECT_EQ(t.view().dialogue, "Well?") << "the question stays until the reply";
        // The frame is now 4, a reply entry, so the same option finds nothing to take and
        // chris_love is not changed twice.
        EXPECT_FALSE(t.choose(row.option).ran) << "a second press finds no choice here";
        EXPECT_EQ(t.s.chris_love, row.love);

        EXPECT_FALSE(t.press().ran) << "a press cannot run a reply";
        EXPECT_EQ(t.s.current_frame, 4);
        EXPECT_TRUE(t.reply().ran);
        EXPECT_EQ(t.view().character, "player");
        EXPECT_EQ(t.view().dialogue, row.reply);
        EXPECT_EQ(t.s.current_frame, 5);
        // Frame 5 is the variant, which takes a press and not the reply call.
        EXPECT_FALSE(t.reply().ran);
        // The variant is picked by the option kept in temp_choice: after option 1 it is "B",
        // spoken by Chris.
        t.press();
        EXPECT_EQ(t.view().character, row.variant_speaker);
        EXPECT_EQ(t.s.current_frame, 6);
    }
    // An option outside 0 and 1 is refused and leaves the question open at frame 3.
    stepper t;
    t.at(3);
    t.press();
    EXPECT_FALSE(t.choose(2).ran) << "a two-way choice has no third option";
    EXPECT_FALSE(t.choose(-1).ran);
    EXPECT_EQ(t.s.current_frame, 3);

    stepper odd;
    odd.at(5, 2.5);
    EXPECT_FALSE(odd.press().ran) << "a hand-edited option matches no variant";
    EXPECT_EQ(odd.s.current_frame, 5);
}

TEST(story_step, the_end_asks_for_the_save_and_the_exit_for_the_next_scene)
{
    stepper t;
    t.at(6);
    const story_step end = t.press();
    EXPECT_TRUE(end.effects.end_chapter);
    EXPECT_EQ(end.effects.backdrop, 14);
    EXPECT_EQ(end.answer, step_answer::chapter_done);
    EXPECT_EQ(t.view().character, "story");
    EXPECT_EQ(t.view().dialogue, "");
    EXPECT_EQ(t.s.current_frame, 7);
    EXPECT_EQ(t.s.current_chapter, 2) << "the world's end_chapter moves the record on, not the step";
    const story_step exit = t.press();
    EXPECT_EQ(exit.effects.next_scene, "myroom_chapter_03");
    EXPECT_FALSE(exit.effects.end_chapter);
    EXPECT_EQ(exit.answer, step_answer::chapter_done);
    // The last entry is 7, so frame 9 lies past the end of the script.
    t.at(9);
    EXPECT_FALSE(t.press().ran);
    t.at(6.5);
    EXPECT_FALSE(t.press().ran) << "a frame that is no whole number has no entry";
}

TEST(story_step, each_place_shows_what_its_last_entry_put_on_screen)
{
    stepper t;
    t.s.player_name = "Ann";
    std::vector<std::string> seen;
    // Stores the text as it stands at that moment, so the first line keeps "Ann" although the name
    // changes to "Bo" later on.
    const auto look = [&] { seen.push_back(t.view().character + ": " + t.view().dialogue); };
    look(); // the title card
    t.press();
    look();
    t.press(); // the look chooser
    look();
    t.choose(0);
    t.press(); // the prompt opens over the instruction
    look();
    t.name("Bo");
    look();
    t.press();
    look(); // the question
    t.choose(1);
    look(); // between the option and its reply
    t.reply();
    look();
    t.press();
    look(); // the variant of option b
    t.press();
    look(); // the end card
    // One string for each look, in order. The instruction and the question appear twice because
    // opening the prompt and taking an option leave the view as it was.
    EXPECT_EQ(seen, (std::vector<std::string>{": ", "story: Night, Ann.", "story: Choose your look.",
                                              "story: Choose your look.", "story: Hello, Bo!", "Chris: Well?",
                                              "Chris: Well?", "player: No.", "Chris: B", "story: "}));
}

} // namespace
} // namespace ml
