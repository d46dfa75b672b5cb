#include "game/story/chapter_runner.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "game/story/dialogue_box.hpp"

namespace ml {

void chapter_runner::on_create(world& w)
{
    w.sound().stop_all();
    w.sound().play(m_script.opening_music, true);
    w.ad().load_fullscreen();
    story_start(m_script, game_store(w), *this);
    chapter_title = m_script.chapter_title;
    chapter_number = m_script.chapter_number;
}

void chapter_runner::apply(world& w, const story_effects& e)
{
    if (e.music) {
        w.sound().stop_all();
        w.sound().play(e.music->track, e.music->loop);
    }
    if (e.backdrop) {
        w.set_backdrop(backdrop_sprite(*e.backdrop));
    }
    for (const std::string& button : e.buttons) {
        if (w.find_first(button) == nullptr) {
            w.create(button, x, y);
        }
    }
    if (e.open_look_chooser) {
        w.create(kinds::player_look_choose, x, y);
        w.create(kinds::button_confirm_look, x, y);
    }
    if (e.end_chapter) {
        end_chapter(w);
    }
    if (!e.next_scene.empty()) {
        w.goto_scene(e.next_scene);
    }
}

void chapter_runner::on_press_anywhere(world& w)
{
    const bool chooser_open = w.find_first(kinds::player_look_choose) != nullptr;
    const auto ask = [&w](const std::string& current) { return w.prompt().ask("Enter your name.", current); };
    apply(w, story_press(m_script, game_store(w), *this, chooser_open, ask).effects);
}

void chapter_runner::on_timer(world& w, int index)
{
    if (index == reply_timer) {
        apply(w, story_reply(m_script, game_store(w), *this).effects);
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
