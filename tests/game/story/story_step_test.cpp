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
    static const chapter_script script = [] {
        asset_catalog a;
        for (const char* s : {"bgm_calm_night", "bgm_drama"}) {
            a.add_sound({s, std::string(s) + ".ogg"});
        }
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
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        return *r.script;
    }();
    return script;
}

struct stepper {
    store s;
    story_view view;
    std::vector<std::string> asked;
    stepper() { story_start(tiny_chapter(), s, view); }
    story_step press(bool chooser_open = false)
    {
        return story_press(tiny_chapter(), s, view, chooser_open, [this](const std::string& current) {
            asked.push_back(current);
            return std::string("Zoë");
        });
    }
};

TEST(story_step, the_start_sets_the_chapter_and_clears_the_view)
{
    stepper t;
    t.s.current_frame = 5;
    t.s.temp_choice = 1;
    t.view = {"Chris", "old"};
    story_start(tiny_chapter(), t.s, t.view);
    EXPECT_EQ(t.s.current_chapter, 2);
    EXPECT_EQ(t.s.current_frame, 0);
    EXPECT_EQ(t.s.temp_choice, 0);
    EXPECT_EQ(t.view.character, "");
    EXPECT_EQ(t.view.dialogue, "");
}

TEST(story_step, a_press_runs_one_line_and_asks_the_world_for_its_music_and_backdrop)
{
    stepper t;
    t.s.player_name = "Ann";
    const story_step step = t.press();
    EXPECT_EQ(step.answer, step_answer::ran);
    EXPECT_EQ(t.s.current_frame, 1);
    EXPECT_EQ(t.view.character, "story");
    EXPECT_EQ(t.view.dialogue, "Night, Ann.");
    ASSERT_TRUE(step.effects.music.has_value());
    EXPECT_EQ(step.effects.music->track, "bgm_drama");
    EXPECT_FALSE(step.effects.music->loop);
    EXPECT_EQ(step.effects.backdrop, 4);
    EXPECT_TRUE(step.effects.buttons.empty());
    EXPECT_FALSE(step.effects.end_chapter);
}

TEST(story_step, the_look_chooser_opens_once_and_the_name_prompt_asks_with_the_name_filled_in)
{
    stepper t;
    t.s.current_frame = 1;
    EXPECT_TRUE(t.press().effects.open_look_chooser);
    EXPECT_EQ(t.view.dialogue, "Choose your look.");
    t.view.dialogue = "changed";
    const story_step again = t.press(true);
    EXPECT_EQ(again.answer, step_answer::ran);
    EXPECT_FALSE(again.effects.open_look_chooser);
    EXPECT_EQ(t.view.dialogue, "changed") << "a tap beside the open chooser changes nothing";
    EXPECT_EQ(t.s.current_frame, 1) << "Confirm moves on, not a tap";

    t.s.current_frame = 2;
    t.press();
    EXPECT_EQ(t.asked, std::vector<std::string>{"Player"});
    EXPECT_EQ(t.s.player_name, "Zoë");
    EXPECT_EQ(t.view.dialogue, "Hello, Zoë!");
    EXPECT_EQ(t.s.current_frame, 3);
}

TEST(story_step, a_choice_labels_its_buttons_and_stays_until_one_is_taken)
{
    stepper t;
    t.s.current_frame = 3;
    for (int i = 0; i < 3; ++i) {
        const story_step step = t.press();
        EXPECT_EQ(step.effects.buttons, (std::vector<std::string>{"button_choice_a", "button_choice_b"}));
        EXPECT_EQ(t.s.current_frame, 3);
    }
    EXPECT_EQ(t.s.choice_a, "Kiss");
    EXPECT_EQ(t.s.choice_b, "Reject");
    EXPECT_EQ(t.view.character, "Chris");
    EXPECT_EQ(t.view.dialogue, "Well?");
}

TEST(story_step, the_reply_and_the_variant_follow_the_option_taken_and_a_press_cannot_run_a_reply)
{
    struct case_row {
        double temp_choice;
        const char* reply;
        const char* variant_speaker;
    };
    const case_row cases[] = {{0, "Yes.", "story"}, {1, "No.", "Chris"}};
    for (const case_row& row : cases) {
        stepper t;
        t.s.current_frame = 4;
        t.s.temp_choice = row.temp_choice;
        EXPECT_EQ(t.press().answer, step_answer::nothing_to_run);
        EXPECT_EQ(t.s.current_frame, 4);
        EXPECT_EQ(story_reply(tiny_chapter(), t.s, t.view).answer, step_answer::ran);
        EXPECT_EQ(t.view.dialogue, row.reply);
        EXPECT_EQ(t.s.current_frame, 5);
        EXPECT_EQ(story_reply(tiny_chapter(), t.s, t.view).answer, step_answer::nothing_to_run);
        t.press();
        EXPECT_EQ(t.view.character, row.variant_speaker);
        EXPECT_EQ(t.s.current_frame, 6);
    }
    stepper odd;
    odd.s.current_frame = 5;
    odd.s.temp_choice = 2.5;
    EXPECT_EQ(odd.press().answer, step_answer::nothing_to_run) << "a hand-edited option matches no variant";
    EXPECT_EQ(odd.s.current_frame, 5);
}

TEST(story_step, the_end_asks_for_the_save_and_the_exit_for_the_next_scene)
{
    stepper t;
    t.s.current_frame = 6;
    t.view.dialogue = "last";
    const story_step end = t.press();
    EXPECT_TRUE(end.effects.end_chapter);
    EXPECT_EQ(end.effects.backdrop, 14);
    EXPECT_EQ(t.view.dialogue, "");
    EXPECT_EQ(t.s.current_frame, 7);
    EXPECT_EQ(t.s.current_chapter, 2) << "the world's end_chapter moves the record on, not the step";
    const story_step exit = t.press();
    EXPECT_EQ(exit.effects.next_scene, "myroom_chapter_03");
    EXPECT_FALSE(exit.effects.end_chapter);
    t.s.current_frame = 9;
    EXPECT_EQ(t.press().answer, step_answer::nothing_to_run);
}

} // namespace
} // namespace ml
