#include "game/story/chapter_runner.hpp"

#include "game/names.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/dialogue_box.hpp"

namespace ml {

void chapter_runner::on_create(world& w)
{
    w.sound().stop_all();
    w.sound().play(m_script.opening_music, true);
    w.ad().load_fullscreen();
    story_start(m_script, game_store(w));
    m_place = {};
    static_cast<story_view&>(*this) = story_view_at(m_script, game_store(w), m_place);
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
    if (e.close_choices) {
        w.remove_kind(kinds::player_look_choose);
        w.remove_kind(kinds::default_choice);
    }
    if (e.notify) {
        w.create(kinds::notification, x, y);
    }
    if (e.start_reply_timer) {
        set_timer(reply_timer, reply_delay);
    }
    if (e.ask_name) {
        take_name(w, w.prompt().ask(name_prompt_message, game_store(w).player_name));
    }
    if (e.end_chapter) {
        end_chapter(w);
    }
    if (!e.next_scene.empty()) {
        w.goto_scene(e.next_scene);
    }
}

void chapter_runner::run(world& w, const story_step& step, bool note)
{
    apply(w, step.effects);
    if (step.ran) {
        static_cast<story_view&>(*this) = story_view_at(m_script, game_store(w), m_place);
    }
    if (note) {
        note_reading(w, step);
    }
}

void chapter_runner::on_press_anywhere(world& w)
{
    run(w, story_press(m_script, game_store(w), m_place));
}

void chapter_runner::on_timer(world& w, int index)
{
    if (index == reply_timer) {
        run(w, story_reply(m_script, game_store(w), m_place));
    }
}

void chapter_runner::take_choice(world& w, int option)
{
    // The option taken joins the lines read once the story moves past it, with the reply.
    run(w, story_choose(m_script, game_store(w), m_place, option), false);
}

void chapter_runner::take_name(world& w, const std::string& name)
{
    run(w, story_name(m_script, game_store(w), m_place, name));
}

void chapter_runner::show_current(world& w)
{
    chapter_title = m_script.chapter_title;
    chapter_number = m_script.chapter_number;
    static_cast<story_view&>(*this) = story_view_at(m_script, game_store(w), m_place);
}

step_answer chapter_runner::waits(const world& w) const
{
    return story_waits(m_script, game_store(w), m_place);
}

void chapter_runner::on_key(world& w, int code)
{
    if (code == keys::h || code == key_codes::page_up) {
        open_history(w);
    }
}

void chapter_runner::on_wheel(world& w, int steps)
{
    if (steps > 0) {
        open_history(w);
    }
}

void chapter_runner::open_history(world& w)
{
    if (w.find_first(kinds::history_panel) == nullptr) {
        w.create(kinds::history_panel, 0, 0);
    }
}

void chapter_runner::note_reading(world& w, const story_step& step)
{
    const store& s = game_store(w);
    auto name_of = [&](const std::string& speaker) -> std::string {
        const cast_member* m = find_cast(speaker);
        return m == nullptr ? "" : m->is_player() ? s.player_name : std::string(m->tag);
    };
    if (m_noted_frame >= 0 && s.current_frame > m_noted_frame) {
        const choice_point* cp = m_script.choice_at(static_cast<int>(m_noted_frame));
        if (cp != nullptr && static_cast<double>(cp->frame) == m_noted_frame) {
            for (const choice_option& o : cp->options) {
                if (static_cast<double>(o.temp_choice) == s.temp_choice) {
                    m_read.push_back({"player", name_of("player"), o.label, true});
                    break;
                }
            }
        }
    }
    if (step.ran && step.new_line && !dialogue.empty()) {
        m_read.push_back({character, name_of(character), dialogue, false});
    }
    m_noted_frame = s.current_frame;
}

void chapter_runner::sprites_ahead(const world& w, std::vector<std::string>& out) const
{
    // A few taps ahead: enough for the next backdrop to be ready when it is called for.
    constexpr int lookahead = 4;
    const auto add_line = [&](const story_line& line) {
        if (line.backdrop) {
            out.push_back(backdrop_sprite(*line.backdrop));
        }
        if (const cast_member* m = find_cast(line.speaker)) {
            out.emplace_back(m->sprite);
        }
    };
    const int now = static_cast<int>(game_store(w).current_frame);
    for (int f = now; f < now + lookahead; ++f) {
        if (const frame_entry* e = m_script.tap_at(f)) {
            switch (e->type) {
            case frame_entry::kind::line:
            case frame_entry::kind::name_prompt: add_line(e->line); break;
            case frame_entry::kind::variant:
                // The variant the last choice picks, as the tap will.
                if (const story_line* line = variant_line(*e, game_store(w))) {
                    add_line(*line);
                }
                break;
            case frame_entry::kind::choice: out.emplace_back("spr_button_choice"); break;
            case frame_entry::kind::look_chooser:
                add_line(e->line);
                out.emplace_back("spr_player_look_choose");
                out.emplace_back("spr_button_confirm_look");
                break;
            case frame_entry::kind::end: out.push_back(backdrop_sprite(end_backdrop)); break;
            case frame_entry::kind::exit: {
                const auto next = w.scene_sprites(m_script.next_scene);
                out.insert(out.end(), next.begin(), next.end());
                break;
            }
            }
        }
        if (const reply_frame* r = m_script.reply_at(f)) {
            if (const cast_member* m = find_cast(r->speaker)) {
                out.emplace_back(m->sprite);
            }
        }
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
