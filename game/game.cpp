/*
 * Builds the game from its asset folder and checks that its parts agree. game_content::load reads
 * assets, settings and chapter scripts, then check_game looks up the names that they and the code
 * use; if all of that holds, it also enters the scenes in a trial world on a quiet back end.
 * make_world serves the trial as well as the real run, so both get the same kinds and scenes. The
 * kinds and the game context keep references into game_content, which must therefore outlive a
 * world made from it.
 */
#include "game/game.hpp"

#include "game/frontend/frontend_kinds.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/game_context.hpp"
#include "game/quiet_backend.hpp"
#include "game/runtime/nearest_name.hpp"
#include "game/state/save_notice.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/story/choice_button.hpp"
#include "game/story/cast.hpp"
#include "game/story/look_chooser.hpp"
#include "game/story/history_panel.hpp"
#include "game/story/name_prompt.hpp"
#include "game/story/notification.hpp"
#include "game/story/settings_panel.hpp"

#include <algorithm>
#include <set>

namespace ml {

// Gathers the errors of each loader in one list instead of stopping at the first. The order
// matters: load_chapters is given the loaded assets, and check_game reads assets, settings and
// chapters together.
std::unique_ptr<game_content> game_content::load(const std::filesystem::path& asset_root,
                                                 const std::optional<std::filesystem::path>& chapters)
{
    auto content = std::make_unique<game_content>();
    content->assets = asset_catalog::load(asset_root);
    content->config = settings::load(asset_root / "settings.ini");
    content->chapters_dir = chapters.value_or(asset_root / "chapters");
    content->chapters = load_chapters(content->chapters_dir, content->assets);
    auto& e = content->errors;
    e.insert(e.end(), content->assets.errors().begin(), content->assets.errors().end());
    e.insert(e.end(), content->config.errors.begin(), content->config.errors.end());
    e.insert(e.end(), content->chapters.errors.begin(), content->chapters.errors.end());
    const auto cross = check_game(*content);
    e.insert(e.end(), cross.begin(), cross.end());
    return content;
}

// Each chapter's factory holds a reference to its script inside content.chapters.scripts. That
// vector must not be resized or replaced while the registry is in use, which is why a reload
// assigns into the existing elements.
kind_registry make_kinds(const game_content& content)
{
    kind_registry k;
    k.add<store_keeper>("store", "", true);
    k.add<save_notice>("save_notice", "", true);
    for (const chapter_script& s : content.chapters.scripts) {
        k.add(s.object_name, "", [&s] { return std::make_unique<chapter_runner>(s); });
    }
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, as the loop variable is gone when the factory runs. An i
        // of 1 registers button_choice_b.
        k.add(std::string("button_choice_") + static_cast<char>('a' + i), "default_choice",
              [i] { return std::make_unique<choice_button>(i); });
    }
    k.add<button_confirm_look>("button_confirm_look", "default_choice");
    k.add<player_look_choose>("player_look_choose");
    k.add<notification>("notification");
    k.add<history_panel>("history_panel");
    k.add<settings_panel>("settings_panel");
    k.add<name_prompt>("name_prompt");
    k.add<head_player>("head_player");
    k.add<head_player_menu>("head_player_menu");
    k.add<head_pj>("head_pj");
    add_frontend_kinds(k);
    return k;
}

std::unique_ptr<world> make_world(const game_content& content, const services& s)
{
    auto w = std::make_unique<world>(s, make_kinds(content), make_scenes());
    auto context = std::make_unique<game_context>(content.config, content.assets);
    // The reading settings stand before the first scene: its music starts at their volume.
    prefs_loaded prefs = load_prefs(s.ini);
    context->prefs = prefs.prefs;
    context->lines.load(s.ini);
    // The context must be set before start(), since handlers of the first scene may reach for it
    // through game_of, which asserts that it is there.
    w->set_context(std::move(context));
    w->start();
    if (!prefs.notice.empty()) {
        // create gives back a general object, so the cast finds the notice; if it yields null, the
        // message is left unshown.
        if (auto* n = dynamic_cast<save_notice*>(w->create(kinds::save_notice, 0, 0))) {
            n->show(prefs.notice);
        }
    }
    return w;
}

// Looks each name up in the table for its name_kind and returns one message for each name not
// found. A name_kind without a case here would leave known false, so its names would be reported
// as missing.
std::vector<std::string> check_code_names(std::span<const code_name> names, const std::vector<scene_def>& scenes,
                                          const kind_registry& kinds, const asset_catalog& assets)
{
    std::vector<std::string> errors;
    for (const code_name& n : names) {
        const std::string name(n.name);
        bool known = false;
        const char* what = "";
        // Sprites, sounds and fonts share this wording; scenes and kinds replace it below.
        const char* table = "in the asset list";
        switch (n.kind) {
        case name_kind::scene:
            known = std::any_of(scenes.begin(), scenes.end(), [&](const scene_def& s) { return s.name == name; });
            what = "scene";
            table = "in the scene table";
            break;
        case name_kind::kind:
            known = kinds.knows(name); // a parent kind counts: remove_kind takes it
            what = "object kind";
            table = "among the registered kinds";
            break;
        case name_kind::sprite:
            known = assets.sprite(name) != nullptr;
            what = "sprite";
            break;
        case name_kind::sound:
            known = assets.sound(name) != nullptr;
            what = "sound";
            break;
        case name_kind::font:
            known = assets.font(name) != nullptr;
            what = "font";
            break;
        }
        if (!known) {
            errors.push_back(std::string("game code names ") + what + " " + name + ", which is not " + table);
        }
    }
    return errors;
}

std::vector<std::string> check_links(std::span<const link_button_def> buttons, const settings& config)
{
    std::vector<std::string> errors;
    if (!config.was_read) {
        return errors; // its own error says why
    }
    const auto named = [&](const std::string& link) {
        return std::find(config.link_names.begin(), config.link_names.end(), link) != config.link_names.end();
    };
    for (const link_button_def& b : buttons) {
        if (!named(b.link)) {
            errors.push_back(config.file + ": [links] has no " + b.link + ", which " + b.kind + " opens");
        }
    }
    for (const std::string& link : config.link_names) {
        // For a link that no button opens, the hint is sought among the links that buttons do
        // open.
        if (std::none_of(buttons.begin(), buttons.end(), [&](const link_button_def& b) { return b.link == link; })) {
            std::vector<std::string> known;
            for (const link_button_def& b : buttons) {
                known.push_back(b.link);
            }
            errors.push_back(config.file + ": [links] " + link + " is opened by no button" + did_you_mean(link, known));
        }
    }
    return errors;
}

// Appends to one list and carries on after a failure, so one call reports as much as it can. It
// does not consult content.errors; load joins the two lists afterwards. Scenes and kinds are built
// afresh from content, so a trial content can be checked beside a running game.
std::vector<std::string> check_game(const game_content& content)
{
    std::vector<std::string> errors;
    const std::vector<scene_def> scenes = make_scenes();
    const kind_registry kinds = make_kinds(content);
    std::set<std::string> scene_names;
    for (const scene_def& s : scenes) {
        scene_names.insert(s.name);
    }
    std::set<std::string> objects;
    for (const chapter_script& s : content.chapters.scripts) {
        objects.insert(s.object_name);
        bool placed = false;
        for (const scene_def& scene : scenes) {
            for (const placed_object& p : scene.objects) {
                // Scene and object must match in the same placement: a chapter object that stands
                // in a scene other than the one its script names counts as not placed.
                placed = placed || (scene.name == s.scene && p.kind == s.object_name);
            }
        }
        // Gives file:line for a header key, or the file alone when the script has no line recorded
        // for that key.
        const auto at = [&s](const char* key) {
            const auto it = s.header_lines.find(key);
            return s.file + (it == s.header_lines.end() ? "" : ":" + std::to_string(it->second));
        };
        if (!placed) {
            std::vector<std::string> holders;
            for (const scene_def& scene : scenes) {
                for (const placed_object& p : scene.objects) {
                    if (p.kind == s.object_name) {
                        holders.push_back(scene.name);
                    }
                }
            }
            // A scene is suggested only when the object is placed exactly once. With no placement
            // or several there is no single answer.
            errors.push_back(at("scene") + ": scene " + s.scene + " does not hold " + s.object_name +
                             (holders.size() == 1 ? "; did you mean '" + holders[0] + "'?" : ""));
        }
        if (scene_names.count(s.next_scene) == 0) {
            errors.push_back(at("next") + ": next scene " + s.next_scene + " does not exist" +
                             did_you_mean(s.next_scene, std::vector<std::string>(scene_names.begin(), scene_names.end())));
        }
    }
    const auto code = check_code_names(code_names(), scenes, kinds, content.assets);
    errors.insert(errors.end(), code.begin(), code.end());
    // The menu's Continue goes to the scene its saved chapter names.
    for (int chapter = 1; chapter <= 11; ++chapter) {
        // Chapters 1 to 11 are tried one by one, so a game with more chapters to continue from
        // needs a higher bound here.
        const std::string scene = continue_scene(chapter);
        if (scene_names.count(scene) == 0) {
            errors.push_back("Continue at chapter " + std::to_string(chapter) + " goes to scene " + scene +
                             ", which the scene table lacks");
        }
    }
    const auto code_links = check_links(link_buttons(), content.config);
    errors.insert(errors.end(), code_links.begin(), code_links.end());
    for (const cast_member& m : cast()) {
        if (content.assets.sprite(m.sprite) == nullptr) {
            errors.push_back("the cast's " + std::string(m.key) + " is drawn with unknown sprite " + std::string(m.sprite));
        }
    }
    // This flag is stricter than an empty error list. A chapter refused by the loader adds no
    // error below, yet its kind is missing from the registry, so the flag turns false and the
    // scenes are not entered.
    bool enterable = errors.empty() && content.assets.errors().empty();
    for (const scene_def& scene : scenes) {
        if (!scene.backdrop.empty() && content.assets.sprite(scene.backdrop) == nullptr) {
            errors.push_back("scene " + scene.name + ": unknown backdrop sprite " + scene.backdrop);
        }
        for (const placed_object& p : scene.objects) {
            enterable = enterable && kinds.find(p.kind) != nullptr;
            // A refused script's own errors already say why its chapter is missing.
            if (kinds.find(p.kind) == nullptr && content.chapters.refused.count(p.kind) == 0) {
                errors.push_back("scene " + scene.name + ": no object kind " + p.kind +
                                 (p.kind.starts_with("chapter_") ? " (its chapter script is missing or broken)" : ""));
            }
        }
    }
    // Only a consistent game can enter its scenes; then what each object draws once there must exist.
    if (enterable && errors.empty()) {
        // This comes last because it builds a world and enters the scenes, which relies on the
        // kinds and names checked above.
        const auto drawn = check_scene_sprites(content);
        errors.insert(errors.end(), drawn.begin(), drawn.end());
    }
    return errors;
}

// Sees the sprite each object holds just after its scene is entered; one set by a later tick, or
// an object created later, is not covered. Objects with an empty sprite name are skipped.
std::vector<std::string> check_scene_sprites(const game_content& content)
{
    std::vector<std::string> errors;
    // Declared before the world so that it is destroyed after it, as the world runs on its
    // services.
    quiet_backend quiet;
    const std::unique_ptr<world> w = make_world(content, quiet.make_services(content.assets));
    for (const scene_def& scene : w->scenes()) {
        w->jump_to_scene(scene.name);
        for (const object* obj : w->objects()) {
            if (!obj->sprite.empty() && content.assets.sprite(obj->sprite) == nullptr) {
                errors.push_back("scene " + scene.name + ": " + obj->kind() + " draws unknown sprite " + obj->sprite);
            }
        }
    }
    return errors;
}

} // namespace ml
