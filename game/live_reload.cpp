#include "game/live_reload.hpp"

#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/story/echo.hpp"

#include <algorithm>

namespace ml {

namespace {

chapter_script* find_script(std::vector<chapter_script>& scripts, const std::string& object_name)
{
    const auto it = std::find_if(scripts.begin(), scripts.end(),
                                 [&](const chapter_script& s) { return s.object_name == object_name; });
    return it == scripts.end() ? nullptr : &*it;
}

// Draws the running chapter's current line from its (new) script again,
// without running the entry: nothing plays, nothing moves on.
void show_again(world& w)
{
    chapter_runner* c = w.find_first_of<chapter_runner>();
    if (c == nullptr) {
        return;
    }
    const chapter_script& script = c->script();
    const store& s = game_store(w);
    c->chapter_title = script.chapter_title;
    c->chapter_number = script.chapter_number;
    const int frame = static_cast<int>(s.current_frame);
    const auto option = static_cast<std::size_t>(std::max(0.0, s.temp_choice));
    if (const choice_point* cp = script.choice_at(frame); cp != nullptr && w.find_first(cp->options[0].button)) {
        c->character = cp->speaker;
        c->dialogue = cp->question.render(s.player_name);
        return;
    }
    if (const reply_frame* r = script.reply_at(frame - 1)) {
        if (option < r->texts.size()) {
            c->character = r->speaker;
            c->dialogue = r->texts[option].render(s.player_name);
        }
        return;
    }
    const frame_entry* e = script.tap_at(frame - 1);
    if (e == nullptr) {
        return;
    }
    const story_line* line = nullptr;
    switch (e->type) {
    case frame_entry::kind::line:
    case frame_entry::kind::look_chooser:
    case frame_entry::kind::name_prompt: line = &e->line; break;
    case frame_entry::kind::variant: line = option < e->variants.size() ? &e->variants[option] : nullptr; break;
    case frame_entry::kind::choice:
        // Between the press on an option and its reply the question stays.
        c->character = script.choice_at(frame - 1)->speaker;
        c->dialogue = script.choice_at(frame - 1)->question.render(s.player_name);
        return;
    default: break;
    }
    if (line != nullptr) {
        c->character = line->speaker;
        c->dialogue = echo_text(*line, s).render(s.player_name);
    }
}

} // namespace

std::vector<std::string> reload_chapters(game_content& content, world& w)
{
    chapter_library fresh = load_chapters(content.chapters_dir, content.assets);
    std::vector<std::string> errors = fresh.errors;
    for (const chapter_script& s : fresh.scripts) {
        if (find_script(content.chapters.scripts, s.object_name) == nullptr) {
            errors.push_back(s.file + ": " + s.object_name + " is a new chapter: restart the game to add it");
        }
    }
    for (const chapter_script& s : content.chapters.scripts) {
        if (find_script(fresh.scripts, s.object_name) == nullptr && errors.empty()) {
            errors.push_back(s.file + ": " + s.object_name + " is gone: the running game needs it");
        }
    }
    if (errors.empty()) {
        game_content trial;
        trial.assets = content.assets;
        trial.config = content.config;
        trial.chapters = fresh;
        errors = check_game(trial);
    }
    if (!errors.empty()) {
        return errors;
    }
    // In place: the chapter objects and the kind table hold these very scripts.
    for (chapter_script& s : fresh.scripts) {
        *find_script(content.chapters.scripts, s.object_name) = std::move(s);
    }
    show_again(w);
    return {};
}

} // namespace ml
