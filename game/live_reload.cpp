#include "game/live_reload.hpp"

#include "game/story/chapter_runner.hpp"

#include <algorithm>

namespace ml {

namespace {

chapter_script* find_script(std::vector<chapter_script>& scripts, const std::string& object_name)
{
    const auto it = std::find_if(scripts.begin(), scripts.end(),
                                 [&](const chapter_script& s) { return s.object_name == object_name; });
    return it == scripts.end() ? nullptr : &*it;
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
    // The running chapter shows its place from the new script: nothing plays, nothing moves on.
    if (chapter_runner* c = w.find_first_of<chapter_runner>()) {
        c->show_current(w);
    }
    return {};
}

} // namespace ml
