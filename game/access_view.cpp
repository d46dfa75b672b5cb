/*
 * Turns the current state of the world into the spoken line and the pressable buttons, as plain
 * text and areas. describe_for_access takes the running chapter's dialogue and speaker, then walks
 * the world's objects and names each button it keeps through label_of. The world is only read, and
 * each call builds a new view.
 */
#include "game/access_view.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/story/choice_button.hpp"

#include <algorithm>

namespace ml {

namespace {

std::string label_of(const world& w, const object& o)
{
    if (const auto* choice = dynamic_cast<const default_choice*>(&o)) {
        return choice->label(w);
    }
    if (o.kind() == kinds::player_look_choose) {
        return "Change the look";
    }
    if (const sprite_asset* s = w.assets().sprite(o.sprite); s != nullptr && s->label) {
        return s->label->text;
    }
    // A button drawn without words (the sound switch): its name.
    std::string name = o.kind().substr(o.kind().find('_') + 1);
    // For a kind such as "button_sound_switch", the part after the first "_" is "sound_switch",
    // which becomes "sound switch" and then "Sound switch".
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

} // namespace

access_view describe_for_access(const world& w)
{
    access_view v;
    const chapter_runner* chapter = w.find_first_of<chapter_runner>();
    if (chapter != nullptr && !chapter->dialogue.empty() && game_store(w).current_frame > 0) {
        v.line = chapter->dialogue;
        std::replace(v.line.begin(), v.line.end(), '#', ' ');
        if (const cast_member* m = find_cast(chapter->character)) {
            v.speaker = m->is_player() ? game_store(w).player_name : std::string(m->tag);
        }
    }
    for (const object* o : w.objects()) {
        const std::string& k = o->kind();
        const bool pressable = k.starts_with("button_") || k.starts_with("promo_button_") || k == kinds::player_look_choose;
        // Fully transparent buttons are left out, and so are those without a press area below.
        if (!pressable || o->opacity <= 0) {
            continue;
        }
        if (const auto a = o->press_area(w)) {
            v.buttons.push_back({label_of(w, *o), *a});
        }
    }
    // Reading order: top to bottom, then left to right within one height.
    std::stable_sort(v.buttons.begin(), v.buttons.end(), [](const access_button& a, const access_button& b) {
        return a.where.top != b.where.top ? a.where.top < b.where.top : a.where.left < b.where.left;
    });
    return v;
}

} // namespace ml
