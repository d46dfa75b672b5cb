#include "game/state/store.hpp"

#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"
#include "game/state/settings.hpp"

#include <array>
#include <cassert>

namespace ml {

namespace {

constexpr std::array<store_field, 32> fields{{
    {"current_frame", &store::current_frame},
    {"choice_a", &store::choice_a},
    {"choice_b", &store::choice_b},
    {"choice_c", &store::choice_c},
    {"notification_message", &store::notification_message},
    {"temp_choice", &store::temp_choice},
    {"master_volume", &store::master_volume},
    {"sophia_friend", &store::sophia_friend},
    {"sophia_love", &store::sophia_love},
    {"chris_friend", &store::chris_friend},
    {"chris_love", &store::chris_love},
    {"chandra_friend", &store::chandra_friend},
    {"chandra_love", &store::chandra_love},
    {"isaac_friend", &store::isaac_friend},
    {"isaac_love", &store::isaac_love},
    {"alyssa_friend", &store::alyssa_friend},
    {"alyssa_love", &store::alyssa_love},
    {"anna_friend", &store::anna_friend},
    {"anna_love", &store::anna_love},
    {"lily_friend", &store::lily_friend},
    {"lily_love", &store::lily_love},
    {"jacob_friend", &store::jacob_friend},
    {"jacob_love", &store::jacob_love},
    {"player_name", &store::player_name},
    {"player_look", &store::player_look},
    {"followers", &store::followers},
    {"fitness", &store::fitness},
    {"brains", &store::brains},
    {"popularity", &store::popularity},
    {"gpa", &store::gpa},
    {"dating", &store::dating},
    {"current_chapter", &store::current_chapter},
}};

constexpr std::array<double store::*, 16> relationship_values{
    &store::sophia_friend,  &store::sophia_love,  &store::chris_friend, &store::chris_love,
    &store::chandra_friend, &store::chandra_love, &store::isaac_friend, &store::isaac_love,
    &store::alyssa_friend,  &store::alyssa_love,  &store::anna_friend,  &store::anna_love,
    &store::lily_friend,    &store::lily_love,    &store::jacob_friend, &store::jacob_love,
};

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
    if (const auto* m = std::get_if<double store::*>(&f->member)) {
        return &(s.**m);
    }
    return nullptr;
}

void store::set_start_values()
{
    current_frame = 0;
    choice_a.clear();
    choice_b.clear();
    choice_c.clear();
    notification_message.clear();
    temp_choice = 0;
    master_volume = 1;
    for (double store::*v : relationship_values) {
        this->*v = 0;
    }
    player_name = "Player";
    player_look = 0;
    followers = 37;
    fitness = 1;
    brains = 1;
    popularity = 1;
    gpa = 3.5;
    dating = "Single";
    current_chapter = 1;
}

void store::on_create(world& w)
{
    w.ad().init(m_settings.ad_unit);
    set_start_values();
    // After a restart the switch reads "on" again, so the sound must be on too.
    w.sound().set_gain(master_volume);
}

void store::on_key(world& w, int code)
{
    switch (code) {
    case keys::z:
        current_chapter -= 1;
        save_game(w);
        break;
    case keys::x:
        current_chapter += 1;
        save_game(w);
        break;
    case keys::c: player_look = 0; break;
    case keys::escape: w.end(); break;
    case keys::backspace:
        w.ad().remove_banner();
        w.restart();
        break;
    default: break;
    }
}

store& game_store(const world& w)
{
    store* s = w.find_first_of<store>();
    assert(s != nullptr && "the first scene creates the store");
    return *s;
}

void store_reset(world& w)
{
    store& s = game_store(w);
    for (double store::*v : relationship_values) {
        s.*v = 0;
    }
    s.player_name = "Player";
    s.player_look = 0;
    s.followers = 37;
    s.fitness = 1;
    s.brains = 1;
    s.popularity = 1;
    s.gpa = 3.5;
    s.current_chapter = 1;
}

} // namespace ml
