#include "game/story/chapter_runner.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "game/story/dialogue_box.hpp"
#include "game/story/echo.hpp"

namespace ml {

std::string backdrop_sprite(int index)
{
    return "bg_" + std::to_string(index);
}

void chapter_runner::on_create(world& w)
{
    store& s = game_store(w);
    w.sound().stop_all();
    w.sound().play(m_script.opening_music, true);
    w.ad().load_fullscreen();
    if (m_script.number) {
        s.current_chapter = *m_script.number;
    }
    s.current_frame = 0;
    s.temp_choice = 0;
    character.clear();
    dialogue.clear();
    chapter_title = m_script.chapter_title;
    chapter_number = m_script.chapter_number;
}

void chapter_runner::show_line(world& w, const story_line& line)
{
    store& s = game_store(w);
    s.current_frame += 1;
    character = line.speaker;
    if (line.music) {
        w.sound().stop_all();
        w.sound().play(line.music->track, line.music->loop);
    }
    if (line.backdrop) {
        w.set_backdrop(backdrop_sprite(*line.backdrop));
    }
    dialogue = echo_text(line, s).render(s.player_name);
}

void chapter_runner::on_press_anywhere(world& w)
{
    store& s = game_store(w);
    const frame_entry* entry = m_script.tap_at(static_cast<int>(s.current_frame));
    if (entry == nullptr || static_cast<double>(entry->frame) != s.current_frame) {
        return;
    }
    switch (entry->type) {
    case frame_entry::kind::line: show_line(w, entry->line); break;
    case frame_entry::kind::variant: {
        const double t = s.temp_choice;
        if (t >= 0 && t < static_cast<double>(entry->variants.size()) && t == static_cast<int>(t)) {
            show_line(w, entry->variants[static_cast<std::size_t>(t)]);
        }
        break;
    }
    case frame_entry::kind::choice: {
        const choice_point* cp = m_script.choice_at(entry->frame);
        character = cp->speaker;
        std::string* labels[] = {&s.choice_a, &s.choice_b, &s.choice_c};
        for (std::size_t i = 0; i < cp->options.size() && i < 3; ++i) {
            *labels[i] = cp->options[i].label;
        }
        // Runs again on every tap at this frame: the buttons on screen stay, none is added.
        for (const choice_option& o : cp->options) {
            if (w.find_first(o.button) == nullptr) {
                w.create(o.button, x, y);
            }
        }
        dialogue = cp->question.render(s.player_name);
        break;
    }
    case frame_entry::kind::look_chooser:
        character = entry->line.speaker;
        if (w.find_first(kinds::player_look_choose) == nullptr) {
            w.create(kinds::player_look_choose, x, y);
            w.create(kinds::button_confirm_look, x, y);
            dialogue = entry->line.text.render(s.player_name);
        }
        break;
    case frame_entry::kind::name_prompt:
        s.current_frame += 1;
        character = entry->line.speaker;
        s.player_name = w.prompt().ask("Enter your name.", s.player_name);
        dialogue = entry->line.text.render(s.player_name);
        break;
    case frame_entry::kind::end:
        s.current_frame += 1;
        character = "story";
        w.set_backdrop(backdrop_sprite(14));
        dialogue.clear();
        end_chapter(w);
        break;
    case frame_entry::kind::exit: w.goto_scene(m_script.next_scene); break;
    }
}

void chapter_runner::on_timer(world& w, int index)
{
    if (index != reply_timer) {
        return;
    }
    store& s = game_store(w);
    const reply_frame* reply = m_script.reply_at(static_cast<int>(s.current_frame));
    if (reply == nullptr || static_cast<double>(reply->frame) != s.current_frame) {
        return;
    }
    s.current_frame += 1;
    character = reply->speaker;
    const double t = s.temp_choice;
    if (t >= 0 && t < static_cast<double>(reply->texts.size()) && t == static_cast<int>(t)) {
        dialogue = reply->texts[static_cast<std::size_t>(t)].render(s.player_name);
    }
}

void chapter_runner::on_draw(world& w, canvas&)
{
    if (game_store(w).current_frame == 0) {
        draw_chapter_start(w, *this);
    } else {
        draw_dialogue(w, *this);
        draw_character(w, *this);
    }
}

} // namespace ml
