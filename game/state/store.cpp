/*
 * Builds from the field table one array of descriptors, each with a name, a member pointer, a
 * start value and a use. Name lookup searches that array and both kinds of reset walk it, so a
 * field added to the table reaches them all. The keeper remakes the record at game start and
 * changes it on key presses.
 */
#include "game/state/store.hpp"

#include "game/game_context.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/names.hpp"
#include "game/state/reading.hpp"
#include "game/state/save_file.hpp"
#include "game/state/settings.hpp"

#include <cassert>

namespace ml {

namespace {

// A text field's start value is written as a C string in the table.
template <class T> struct start_of {
    using type = double;
};
template <> struct start_of<std::string> {
    using type = const char*;
};

// A row such as gpa becomes {"gpa", &store::gpa, double(3.5), field_use::record}.
#define ML_STORE_ROW(T, name, start, use) store_field{#name, &store::name, start_of<T>::type(start), field_use::use},
const store_field fields[] = {ML_STORE_FIELDS(ML_STORE_ROW)};
#undef ML_STORE_ROW

} // namespace

std::span<const store_field> store_fields()
{
    return fields;
}

const store_field* find_store_field(std::string_view name)
{
    for (const store_field& f : fields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

double* number_field(store& s, std::string_view name)
{
    const store_field* f = find_store_field(name);
    if (f == nullptr) {
        return nullptr;
    }
    // A text field such as player_name gives null here, just as an unknown name does.
    if (const auto* m = std::get_if<double store::*>(&f->member)) {
        return &(s.**m);
    }
    return nullptr;
}

namespace {

void to_start(store& s, const store_field& f)
{
    if (const auto* num = std::get_if<double store::*>(&f.member)) {
        s.**num = std::get<double>(f.start);
    } else {
        s.*std::get<std::string store::*>(f.member) = std::get<const char*>(f.start);
    }
}

} // namespace

void store::set_start_values()
{
    for (const store_field& f : fields) {
        to_start(*this, f);
    }
}

void store_keeper::on_create(world& w)
{
    game_context& g = game_of(w);
    w.ad().init(g.config.ad_unit);
    // This also clears the unsaved-progress mark, so a later load reads the file again.
    g.record = store{};
    // After a restart the switch reads "on" again, so the sound must be on too.
    w.sound().set_gain(g.record.master_volume);
    // The volumes live in the context's preferences, not in the record just remade.
    apply_mix(w);
    w.create(kinds::keyboard_ring, 0, 0);
}

void store_keeper::on_key(world& w, int code)
{
    store& s = game_store(w);
    switch (code) {
    case key_codes::z:
        s.current_chapter -= 1;
        save_game(w);
        break;
    case key_codes::x:
        s.current_chapter += 1;
        save_game(w);
        break;
    case key_codes::c: s.player_look = 0; break;
    case key_codes::s:
        // Pressing the key again while the panel exists must not stack a second one.
        if (w.find_first(kinds::settings_panel) == nullptr) {
            w.create(kinds::settings_panel, 0, 0);
        }
        break;
    case key_codes::escape: w.end(); break;
    case key_codes::backspace:
        w.ad().remove_banner();
        w.restart();
        break;
    default: break;
    }
}

store& game_store(const world& w)
{
    return game_of(w).record;
}

void store_reset(world& w)
{
    store& s = game_store(w);
    for (const store_field& f : fields) {
        // Followers go back to 37, for example, while dating is left as it stands.
        if (f.use == field_use::record) {
            to_start(s, f);
        }
    }
}

} // namespace ml
