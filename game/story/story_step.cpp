/*
 * Moves a chapter on, one input at a time. A press, a due reply, a picked option or a typed name
 * looks up the script at the store's current frame, changes the store and the place, and returns
 * the effects for the caller to carry out with what the story waits for next. An input that does
 * not fit the frame changes nothing and comes back as not run. The frame counter points at the
 * entry to run next, so the text on screen is worked out from the frame before it, unless a
 * question is open.
 */
#include "game/story/story_step.hpp"

#include "game/state/store.hpp"
#include "game/story/echo.hpp"

namespace ml {

namespace {

// The store keeps the choice as a double. With 3 texts, 0, 1 and 2 pass, while -1, 1.5 and 3 do
// not. The range is checked first so that the cast to int stays in bounds.
bool is_option_index(double t, std::size_t count)
{
    return t >= 0 && t < static_cast<double>(count) && t == static_cast<int>(t);
}

// The entry of a map at the store's frame: a frame that is no whole number has none.
template <class E> const E* at_frame(const E* e, double frame)
{
    // The callers look up with the frame cut to an int, so 3.5 finds the entry of frame 3;
    // comparing the full value turns it away.
    return e != nullptr && static_cast<double>(e->frame) == frame ? e : nullptr;
}

const frame_entry* tap_here(const chapter_script& script, double frame)
{
    return at_frame(script.tap_at(static_cast<int>(frame)), frame);
}

// Works out the wait from the store and place as they are at the call, so a step must make its
// changes to both before finishing.
story_step finish(const chapter_script& script, const store& s, const story_place& place, bool ran, bool new_line,
                  story_effects effects = {})
{
    return {ran, new_line, story_waits(script, s, place), std::move(effects)};
}

story_step show_line(const chapter_script& script, const story_line& line, store& s, story_place& place)
{
    // From here on the line belongs to the frame before the current one, which is where
    // story_view_at looks for it.
    s.current_frame += 1;
    place.asking = false;
    story_effects e;
    e.music = line.music;
    e.backdrop = line.backdrop;
    return finish(script, s, place, true, true, std::move(e));
}

story_view line_view(const story_line& line, const store& s)
{
    return {line.speaker, echo_text(line, s).render(s.player_name)};
}

story_view question_view(const choice_point& cp, const store& s)
{
    return {cp.speaker, cp.question.render(s.player_name)};
}

} // namespace

const story_line* variant_line(const frame_entry& entry, const store& s)
{
    // Picks by the last chosen option's number, which stays in the store until another choice or a
    // new start. Without a text for that number a press on the entry does not move the story.
    if (!is_option_index(s.temp_choice, entry.variants.size())) {
        return nullptr;
    }
    return &entry.variants[static_cast<std::size_t>(s.temp_choice)];
}

void story_start(const chapter_script& script, store& s)
{
    // A script without a number leaves the store's chapter as it was.
    if (script.number) {
        s.current_chapter = *script.number;
    }
    s.current_frame = 0;
    s.temp_choice = 0;
}

step_answer story_waits(const chapter_script& script, const store& s, const story_place& place)
{
    const frame_entry* entry = tap_here(script, s.current_frame);
    // A frame that has only a reply ends up here: a press does not move it on, story_reply does.
    if (entry == nullptr) {
        return step_answer::wait_press;
    }
    switch (entry->type) {
    case frame_entry::kind::choice:
    // Such a frame takes two inputs: a press that opens the question, then the pick that leaves
    // it.
    case frame_entry::kind::look_chooser: return place.asking ? step_answer::wait_choice : step_answer::wait_press;
    case frame_entry::kind::name_prompt: return place.asking ? step_answer::wait_name : step_answer::wait_press;
    case frame_entry::kind::exit: return step_answer::chapter_done;
    default: return step_answer::wait_press;
    }
}

story_step story_press(const chapter_script& script, store& s, story_place& place)
{
    const frame_entry* entry = tap_here(script, s.current_frame);
    if (entry == nullptr) {
        return finish(script, s, place, false, false);
    }
    story_effects e;
    switch (entry->type) {
    case frame_entry::kind::line: return show_line(script, entry->line, s, place);
    case frame_entry::kind::variant:
        if (const story_line* line = variant_line(*entry, s)) {
            return show_line(script, *line, s, place);
        }
        return finish(script, s, place, false, false);
    case frame_entry::kind::choice: {
        // A choice entry relies on a choice point at the same frame; story_view_at does so too.
        const choice_point* cp = script.choice_at(entry->frame);
        std::string* labels[] = {&s.choice_a, &s.choice_b, &s.choice_c};
        // The store has room for three labels. Further options still get their button below.
        for (std::size_t i = 0; i < cp->options.size() && i < 3; ++i) {
            *labels[i] = cp->options[i].label;
        }
        // Runs again on every tap at this frame: the buttons on screen stay, none is added.
        for (const choice_option& o : cp->options) {
            e.buttons.push_back(o.button);
        }
        // Only the first press counts as a new line. The frame stays put, since story_choose is
        // what moves it on.
        const bool first = !place.asking;
        place.asking = true;
        return finish(script, s, place, true, first, std::move(e));
    }
    case frame_entry::kind::look_chooser: {
        const bool first = !place.asking;
        // The chooser is opened once; later taps run without asking for a second one.
        e.open_look_chooser = first;
        place.asking = true;
        return finish(script, s, place, true, first, std::move(e));
    }
    case frame_entry::kind::name_prompt:
        // The line on screen stays while the prompt is open; the answer moves the story on.
        if (place.asking) {
            return finish(script, s, place, false, false);
        }
        // Reported as run but not as a new line, because the text on screen does not change.
        e.ask_name = true;
        place.asking = true;
        return finish(script, s, place, true, false, std::move(e));
    case frame_entry::kind::end:
        s.current_frame += 1;
        place.asking = false;
        e.backdrop = end_backdrop;
        e.end_chapter = true;
        return finish(script, s, place, true, true, std::move(e));
    case frame_entry::kind::exit:
        // The frame does not advance, so a further press gives the same next scene again.
        e.next_scene = script.next_scene;
        return finish(script, s, place, true, false, std::move(e));
    }
    return finish(script, s, place, false, false);
}

story_step story_reply(const chapter_script& script, store& s, story_place& place)
{
    // The reply's text is not returned: advancing the frame is enough for story_view_at to find
    // it.
    if (at_frame(script.reply_at(static_cast<int>(s.current_frame)), s.current_frame) == nullptr) {
        return finish(script, s, place, false, false);
    }
    s.current_frame += 1;
    place.asking = false;
    return finish(script, s, place, true, true);
}

story_step story_choose(const chapter_script& script, store& s, story_place& place, int option)
{
    const frame_entry* entry = tap_here(script, s.current_frame);
    story_effects e;
    // A look chooser has no options to tell apart, so the option number is ignored and the choice
    // in the store is kept.
    if (entry != nullptr && entry->type == frame_entry::kind::look_chooser) {
        s.current_frame += 1;
        place.asking = false;
        e.close_choices = true;
        return finish(script, s, place, true, false, std::move(e));
    }
    const choice_point* cp = at_frame(script.choice_at(static_cast<int>(s.current_frame)), s.current_frame);
    // Negative numbers are refused before the cast, which would turn them into huge ones.
    if (cp == nullptr || option < 0 || static_cast<std::size_t>(option) >= cp->options.size()) {
        return finish(script, s, place, false, false);
    }
    const choice_option& o = cp->options[static_cast<std::size_t>(option)];
    // Kept for later: the reply and any variant entries pick their text by this number.
    s.temp_choice = o.temp_choice;
    for (const effect& f : o.effects) {
        // An effect on a name that is no number field is passed over, and the other effects still
        // apply.
        if (double* field = number_field(s, f.field)) {
            *field += f.amount;
        }
    }
    if (o.notification) {
        s.notification_message = *o.notification;
        e.notify = true;
    }
    e.start_reply_timer = true;
    // With a question at frame 10 this gives 11, the frame where story_reply looks for the reply.
    // Until that runs, the view still finds the question at frame 10.
    s.current_frame += 1;
    e.close_choices = true;
    place.asking = false;
    // The question stays on screen until the reply replaces it.
    return finish(script, s, place, true, false, std::move(e));
}

story_step story_name(const chapter_script& script, store& s, story_place& place, const std::string& name)
{
    const frame_entry* entry = tap_here(script, s.current_frame);
    if (entry == nullptr || entry->type != frame_entry::kind::name_prompt) {
        return finish(script, s, place, false, false);
    }
    // The view now shows this entry's own line, which is rendered with the new name. The name is
    // stored as given, even when empty.
    s.current_frame += 1;
    s.player_name = name;
    place.asking = false;
    return finish(script, s, place, true, true);
}

// Derives the text on screen from the store and place alone, so it can be asked again at any time
// without running a step.
story_view story_view_at(const chapter_script& script, const store& s, const story_place& place)
{
    const double frame = s.current_frame;
    // An open question shows its own frame. An open name prompt is left out here, so the line
    // before it stays on screen.
    if (const frame_entry* here = tap_here(script, frame); here != nullptr && place.asking) {
        if (here->type == frame_entry::kind::choice) {
            return question_view(*script.choice_at(here->frame), s);
        }
        if (here->type == frame_entry::kind::look_chooser) {
            return line_view(here->line, s);
        }
    }
    const double last = frame - 1;
    // Replies are looked up before tap entries, so a reply wins where both stand at one frame.
    if (const reply_frame* r = at_frame(script.reply_at(static_cast<int>(last)), last)) {
        if (is_option_index(s.temp_choice, r->texts.size())) {
            return {r->speaker, r->texts[static_cast<std::size_t>(s.temp_choice)].render(s.player_name)};
        }
        // An option the reply has not: its speaker, under the question it follows.
        const choice_point* cp = script.choice_at(r->frame - 1);
        return {r->speaker, cp != nullptr ? cp->question.render(s.player_name) : std::string()};
    }
    const frame_entry* e = tap_here(script, last);
    if (e == nullptr) {
        return {};
    }
    switch (e->type) {
    case frame_entry::kind::line:
    case frame_entry::kind::look_chooser:
    case frame_entry::kind::name_prompt: return line_view(e->line, s);
    case frame_entry::kind::variant: {
        const story_line* line = variant_line(*e, s);
        // A variant without a text for the stored choice gives an empty view.
        return line != nullptr ? line_view(*line, s) : story_view{};
    }
    // Between the press on an option and its reply the question stays.
    case frame_entry::kind::choice: return question_view(*script.choice_at(e->frame), s);
    case frame_entry::kind::end: return {"story", ""};
    case frame_entry::kind::exit: break;
    }
    return {};
}

} // namespace ml
