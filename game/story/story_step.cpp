#include "game/story/story_step.hpp"

#include "game/state/store.hpp"
#include "game/story/echo.hpp"

namespace ml {

namespace {

// The backdrop under the end of every chapter.
constexpr int end_backdrop = 14;

bool is_option_index(double t, std::size_t count)
{
    return t >= 0 && t < static_cast<double>(count) && t == static_cast<int>(t);
}

story_step show_line(const story_line& line, store& s, story_view& view)
{
    story_step step{step_answer::ran, {}};
    s.current_frame += 1;
    view.character = line.speaker;
    step.effects.music = line.music;
    step.effects.backdrop = line.backdrop;
    view.dialogue = echo_text(line, s).render(s.player_name);
    return step;
}

} // namespace

std::string backdrop_sprite(int index)
{
    return "bg_" + std::to_string(index);
}

void story_start(const chapter_script& script, store& s, story_view& view)
{
    if (script.number) {
        s.current_chapter = *script.number;
    }
    s.current_frame = 0;
    s.temp_choice = 0;
    view = {};
}

story_step story_press(const chapter_script& script, store& s, story_view& view, bool look_chooser_open,
                       const name_asker& ask_name)
{
    const frame_entry* entry = script.tap_at(static_cast<int>(s.current_frame));
    if (entry == nullptr || static_cast<double>(entry->frame) != s.current_frame) {
        return {};
    }
    story_step step{step_answer::ran, {}};
    switch (entry->type) {
    case frame_entry::kind::line: return show_line(entry->line, s, view);
    case frame_entry::kind::variant:
        if (is_option_index(s.temp_choice, entry->variants.size())) {
            return show_line(entry->variants[static_cast<std::size_t>(s.temp_choice)], s, view);
        }
        return {};
    case frame_entry::kind::choice: {
        const choice_point* cp = script.choice_at(entry->frame);
        view.character = cp->speaker;
        std::string* labels[] = {&s.choice_a, &s.choice_b, &s.choice_c};
        for (std::size_t i = 0; i < cp->options.size() && i < 3; ++i) {
            *labels[i] = cp->options[i].label;
        }
        // Runs again on every tap at this frame: the buttons on screen stay, none is added.
        for (const choice_option& o : cp->options) {
            step.effects.buttons.push_back(o.button);
        }
        view.dialogue = cp->question.render(s.player_name);
        return step;
    }
    case frame_entry::kind::look_chooser:
        view.character = entry->line.speaker;
        if (!look_chooser_open) {
            step.effects.open_look_chooser = true;
            view.dialogue = entry->line.text.render(s.player_name);
        }
        return step;
    case frame_entry::kind::name_prompt:
        s.current_frame += 1;
        view.character = entry->line.speaker;
        s.player_name = ask_name(s.player_name);
        view.dialogue = entry->line.text.render(s.player_name);
        return step;
    case frame_entry::kind::end:
        s.current_frame += 1;
        view.character = "story";
        step.effects.backdrop = end_backdrop;
        view.dialogue.clear();
        step.effects.end_chapter = true;
        return step;
    case frame_entry::kind::exit: step.effects.next_scene = script.next_scene; return step;
    }
    return {};
}

story_step story_reply(const chapter_script& script, store& s, story_view& view)
{
    const reply_frame* reply = script.reply_at(static_cast<int>(s.current_frame));
    if (reply == nullptr || static_cast<double>(reply->frame) != s.current_frame) {
        return {};
    }
    s.current_frame += 1;
    view.character = reply->speaker;
    if (is_option_index(s.temp_choice, reply->texts.size())) {
        view.dialogue = reply->texts[static_cast<std::size_t>(s.temp_choice)].render(s.player_name);
    }
    return {step_answer::ran, {}};
}

} // namespace ml
