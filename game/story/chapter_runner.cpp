/*
 * Drives a running chapter by turning presses, keys, timers, choices and names into story steps
 * and carrying each one out. Every step goes through run, which applies the effects on the world,
 * rebuilds the view, notes the history and then starts the voice, the letters and the pace.
 * Progress is shared between the store's current_frame and m_place, which the step functions both
 * receive. Auto and Skip take the same road as a press, through the pace timer that arm_pace sets
 * or stops.
 */
#include "game/story/chapter_runner.hpp"

#include "game/names.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/dialogue_box.hpp"
#include "game/game_context.hpp"
#include "game/runtime/text_layout.hpp"
#include "game/runtime/utf8.hpp"
#include "game/state/reading.hpp"

#include <algorithm>

namespace ml {

// The place is reset and the view built only after story_start has had the store, so the first
// view matches the state the chapter starts from.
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
    arm_pace(w);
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
    // A button that already exists is not created again, so a repeated step cannot stack two of a
    // kind. The position given here hardly matters for choice buttons, which place themselves in
    // on_create.
    for (const std::string& button : e.buttons) {
        if (w.find_first(button) == nullptr) {
            w.create(button, x, y);
        }
    }
    if (e.open_look_chooser) {
        w.create(kinds::player_look_choose, x, y);
        w.create(kinds::button_confirm_look, x, y);
    }
    // Confirm falls under default_choice and goes with the buttons; the look chooser has a kind of
    // its own and needs its own removal.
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
        w.create(kinds::name_prompt, x, y);
    }
    if (e.end_chapter) {
        end_chapter(w);
    }
    if (!e.next_scene.empty()) {
        w.goto_scene(e.next_scene);
    }
}

// The order matters. Effects come first because after_step looks for a notification that apply may
// just have created. The view comes before note_reading and after_step because both read character
// and dialogue from it. A step that did not run leaves the view as it was.
void chapter_runner::run(world& w, const story_step& step, int frame, bool note)
{
    apply(w, step.effects);
    if (step.ran) {
        static_cast<story_view&>(*this) = story_view_at(m_script, game_store(w), m_place);
    }
    if (note) {
        note_reading(w, step);
    }
    after_step(w, step, frame);
}

int chapter_runner::frame_now(const world& w) const
{
    return static_cast<int>(game_store(w).current_frame);
}

void chapter_runner::on_press_anywhere(world& w)
{
    // A press by hand ends the effect of Skip, so the next line appears letter by letter again.
    m_by_skip = false;
    if (is_typing()) {
        // The press shows the whole line; the next one reads on.
        m_typed.clear();
        set_timer(letters_timer, 0);
        arm_pace(w);
        return;
    }
    read_on(w);
}

void chapter_runner::read_on(world& w)
{
    // Taken before the step, which may move current_frame on; after_step needs the frame whose
    // entry ran, not the one reached.
    const int frame = frame_now(w);
    run(w, story_press(m_script, game_store(w), m_place), frame);
}

void chapter_runner::on_timer(world& w, int index)
{
    if (index == reply_timer) {
        m_by_skip = false;
        const int frame = frame_now(w);
        run(w, story_reply(m_script, game_store(w), m_place), frame);
    } else if (index == pace_timer) {
        // Asked again when the timer fires, since the state may have changed after arm_pace set
        // it.
        if (may_read_on(w)) {
            // Set before read_on, because after_step checks it in the same call to show a skipped
            // line whole.
            m_by_skip = reading(w).skip != skip_mode::off;
            read_on(w);
        }
    } else if (index == letters_timer && is_typing()) {
        ++m_typed_ticks;
        // The count is worked out from all ticks so far rather than added up, so no fractions are
        // lost. At a speed of 30, tick 1 gives 0 letters, tick 2 gives 1 and tick 60 gives 30.
        m_shown_letters = static_cast<std::size_t>(m_typed_ticks * reading(w).text_speed / 60);
        if (m_shown_letters >= utf8::length(m_typed)) {
            m_typed.clear();
            // The pace could not be armed while letters were appearing, so it is armed here, once
            // the line is whole.
            arm_pace(w);
        } else {
            set_timer(letters_timer, 1);
        }
    }
}

void chapter_runner::take_choice(world& w, int option)
{
    // The option taken joins the lines read once the story moves past it, with the reply.
    const int frame = frame_now(w);
    run(w, story_choose(m_script, game_store(w), m_place, option), frame, false);
}

void chapter_runner::take_name(world& w, const std::string& name)
{
    const int frame = frame_now(w);
    run(w, story_name(m_script, game_store(w), m_place, name), frame);
}

// The cut is made in whole characters, not bytes, so a multibyte letter is never split.
std::string chapter_runner::shown_dialogue() const
{
    return m_typed.empty() ? dialogue : std::string(utf8::first_chars(m_typed, m_shown_letters));
}

void chapter_runner::after_step(world& w, const story_step& step, int frame)
{
    game_context& g = game_of(w);
    const store& s = game_store(w);
    if (step.ran) {
        const frame_entry* entry = m_script.tap_at(frame);
        // A variant frame is marked once per option, under temp_choice; other entries use 0.
        // Having read option 2's line therefore does not make option 1's count as read.
        // next_is_read must build the same key.
        const bool is_variant = entry != nullptr && entry->type == frame_entry::kind::variant &&
                                static_cast<double>(entry->frame) == static_cast<double>(frame);
        // Waiting until sixteen lines are unsaved spares a write for each line. The end of the
        // chapter saves whatever is left, however few.
        if (step.new_line && g.lines.mark(m_script.object_name, frame, is_variant ? static_cast<int>(s.temp_choice) : 0) &&
            g.lines.unsaved() >= 16) {
            g.lines.save(w.ini());
        }
        if (step.effects.end_chapter) {
            g.lines.save(w.ini());
        }
    }
    if (step.ran && step.new_line && !dialogue.empty()) {
        // What belonged to the previous line is dropped first. With the focus back at -1, Enter
        // takes no option until an arrow key has picked one.
        m_typed.clear();
        set_timer(letters_timer, 0);
        m_focus = -1;
        const cast_member* m = find_cast(character);
        // Builds one spoken text: the notification if one is up, the speaker's name, the line,
        // then the options. A question from Sophia comes out as "Sophia: Where to? Option 1:
        // Beach. Option 2: Home."
        std::string said;
        if (w.find_first(kinds::notification) != nullptr && !s.notification_message.empty()) {
            said = s.notification_message + ". ";
        }
        if (m != nullptr) {
            said += (m->is_player() ? s.player_name : std::string(m->tag)) + ": ";
        }
        said += dialogue;
        if (!step.effects.buttons.empty()) {
            const std::string* labels[] = {&s.choice_a, &s.choice_b, &s.choice_c};
            for (std::size_t i = 0; i < step.effects.buttons.size() && i < 3; ++i) {
                said += " Option " + std::to_string(i + 1) + ": " + *labels[i] + ".";
            }
        }
        speak(w, said);
        const int speed = reading(w).text_speed;
        if (speed > 0 && !m_by_skip) {
            const std::string font = dialogue_font(w);
            // The whole line is wrapped once, before any letter shows, at the width the dialogue
            // box uses. The row breaks are then fixed, and a half-shown word does not jump to the
            // next row as it grows. Rows are joined with "#", and these marks count as letters in
            // the timing.
            std::string rows;
            for (const std::string& row : layout_lines(dialogue, dialogue_wrap, [&](std::string_view piece) {
                     return w.draw().text_width(font, piece);
                 })) {
                rows += (rows.empty() ? "" : "#") + row;
            }
            m_typed = rows;
            m_typed_ticks = 0;
            m_shown_letters = 0;
            set_timer(letters_timer, 1);
        }
    }
    // Comes last because may_read_on refuses while m_typed is filled. For a line that is still
    // appearing this only stops the pace timer, and the letters timer arms it at the end.
    arm_pace(w);
}

void chapter_runner::reading_changed(world& w)
{
    m_by_skip = false;
    // A speed of 0 means no letter effect, so a line in progress is shown whole at once. Other
    // speeds need no work here, as the next letters tick reads the new value.
    if (is_typing() && reading(w).text_speed == 0) {
        m_typed.clear();
        set_timer(letters_timer, 0);
    }
    arm_pace(w);
}

bool chapter_runner::may_read_on(const world& w) const
{
    const store& s = game_store(w);
    // A pending reply has to run by its own timer first, and letters have to finish, before the
    // story may go on by itself.
    if (timer(reply_timer) > 0 || is_typing() || waits(w) != step_answer::wait_press) {
        return false;
    }
    const frame_entry* entry = m_script.tap_at(static_cast<int>(s.current_frame));
    // The lookup uses the whole part of current_frame, so 7.5 would find entry 7; only an exact
    // match counts as being at that entry.
    if (entry == nullptr || static_cast<double>(entry->frame) != s.current_frame) {
        return false;
    }
    // Choices and the look chooser are allowed because running the entry only puts them on screen.
    // After that the chapter waits for a choice, and the test above stops Auto and Skip.
    switch (entry->type) {
    case frame_entry::kind::line:
    case frame_entry::kind::variant:
    case frame_entry::kind::choice:
    case frame_entry::kind::look_chooser: return true;
    default: return false; // the name prompt and the chapter's end wait for the player
    }
}

bool chapter_runner::next_is_read(const world& w) const
{
    const store& s = game_store(w);
    const int frame = static_cast<int>(s.current_frame);
    const frame_entry* entry = m_script.tap_at(frame);
    const int variant =
        entry != nullptr && entry->type == frame_entry::kind::variant ? static_cast<int>(s.temp_choice) : 0;
    return game_of(w).lines.has(m_script.object_name, frame, variant);
}

// Stops the timer before deciding, so an early return leaves no old pace running. It must be
// called after anything that changes the line, the letters or the settings.
void chapter_runner::arm_pace(world& w)
{
    set_timer(pace_timer, 0);
    const reading_prefs& p = reading(w);
    if ((p.skip == skip_mode::off && !p.auto_read) || !may_read_on(w)) {
        return;
    }
    // Skip goes before Auto. When Skip covers read lines only and the next is unread, Auto takes
    // over if it is on; otherwise the chapter stops there.
    if (p.skip == skip_mode::all || (p.skip == skip_mode::read_lines && next_is_read(w))) {
        set_timer(pace_timer, skip_delay);
    } else if (p.auto_read) {
        m_by_skip = false;
        // A line of 50 letters waits 90 + 4 * 50 = 290 ticks.
        set_timer(pace_timer, auto_pause + auto_per_letter * static_cast<int>(utf8::length(dialogue)));
    }
}

// The title and number are copies made in on_create, so they are taken again with the view. Unlike
// there, m_place is not reset.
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

// History keys work whatever the chapter waits for. The look chooser is handled before the plain
// choice because Confirm is also a default_choice and would otherwise be taken for an option.
void chapter_runner::on_key(world& w, int code)
{
    if (code == key_codes::h || code == key_codes::page_up) {
        open_history(w);
        return;
    }
    const step_answer now = waits(w);
    object* chooser = w.find_first(kinds::player_look_choose);
    if (now == step_answer::wait_choice && chooser != nullptr) {
        if (code == key_codes::right) {
            chooser->on_press(w);
        } else if (code == key_codes::left) {
            const int n = w.assets().image_count(chooser->sprite);
            // Steps back and wraps: with four images, 0 goes to 3. The max keeps the result at 0
            // when the sprite has no images.
            chooser->image = chooser->image > 0 ? chooser->image - 1 : std::max(0, n - 1);
            game_store(w).player_look = chooser->image;
        } else if (code == key_codes::enter) {
            if (object* confirm = w.find_first(kinds::button_confirm_look)) {
                confirm->on_press(w);
            }
        }
        return;
    }
    if (now == step_answer::wait_choice) {
        const int count = static_cast<int>(w.count(kinds::default_choice));
        if (count <= 0) {
            return;
        }
        // With three buttons the keys '1' to '3' give options 0 to 2, and '4' does nothing.
        if (code >= '1' && code < '1' + count) {
            take_choice(w, code - '1');
        } else if (code == key_codes::down) {
            // From -1, Down lands on the first button and Up on the last; both wrap at the ends.
            m_focus = (m_focus + 1) % count;
        } else if (code == key_codes::up) {
            m_focus = m_focus <= 0 ? count - 1 : m_focus - 1;
        } else if (code == key_codes::enter && m_focus >= 0) {
            take_choice(w, m_focus);
        }
        return;
    }
    if (code == key_codes::space || code == key_codes::enter || code == key_codes::right ||
        code == key_codes::page_down) {
        on_press_anywhere(w);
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
    // Adds the option taken before the reply, so the history reads in order. If the last note was
    // at choice frame 12 and the story now stands at 13, the option whose temp_choice matches the
    // store is added. A start value of -1 means nothing has been noted yet.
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
    // Moved on even when no line was added, so the same choice is not noted twice.
    m_noted_frame = s.current_frame;
}

// Appends to the list without removing repeats, so one portrait may appear several times.
void chapter_runner::sprites_ahead(const world& w, std::vector<sprite_image>& out) const
{
    // A few taps ahead: enough for the next backdrop to be ready when it is called for.
    constexpr int lookahead = 4;
    // The player's portrait in the look chosen, as draw_character draws it.
    const auto add_portrait = [&](const std::string& speaker) {
        if (const cast_member* m = find_cast(speaker)) {
            const std::string sprite(m->sprite);
            out.emplace_back(sprite, m->is_player() ? look_image(game_store(w).player_look, w.assets().image_count(sprite)) : 0);
        }
    };
    const auto add_line = [&](const story_line& line) {
        if (line.backdrop) {
            out.push_back(backdrop_sprite(*line.backdrop));
        }
        add_portrait(line.speaker);
    };
    // The line on screen first: its portrait stays while the next ones are made.
    if (game_store(w).current_frame > 0) {
        add_portrait(character);
    }
    const int now = static_cast<int>(game_store(w).current_frame);
    // Looks at the current frame and the three after it, at both the tap and the reply of each.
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
            case frame_entry::kind::choice: out.emplace_back(std::string(sprites::button_choice)); break;
            case frame_entry::kind::look_chooser:
                add_line(e->line);
                out.emplace_back(std::string(sprites::player_look_choose));
                out.emplace_back(std::string(sprites::button_confirm_look));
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
            add_portrait(r->speaker);
        }
    }
}

void chapter_runner::on_draw(world& w, canvas&)
{
    if (game_store(w).current_frame == 0) {
        draw_chapter_start(w, *this);
    } else {
        // The dialogue goes first because it sets the font that draw_character then uses for the
        // name tag, and because the portrait is drawn over the box.
        draw_dialogue(w, *this);
        draw_character(w, *this);
    }
}

} // namespace ml
