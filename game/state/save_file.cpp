#include "game/state/save_file.hpp"

#include "game/runtime/world.hpp"
#include "game/state/store.hpp"

#include <array>

namespace ml {

namespace {

constexpr std::array<const char*, 25> saved_keys{
    "player_name",    "player_look",  "dating",       "followers",      "fitness",
    "brains",         "popularity",   "gpa",          "current_chapter", "sophia_friend",
    "sophia_love",    "chris_friend", "chris_love",   "chandra_friend", "chandra_love",
    "isaac_friend",   "isaac_love",   "alyssa_friend", "alyssa_love",   "anna_friend",
    "anna_love",      "lily_friend",  "lily_love",    "jacob_friend",   "jacob_love",
};

} // namespace

std::span<const char* const> save_keys()
{
    return saved_keys;
}

void save_game(world& w)
{
    store& s = game_store(w);
    ini_store& ini = w.ini();
    ini.open(save_file_name);
    for (const char* key : saved_keys) {
        const store_field* f = find_store_field(key);
        if (const auto* num = std::get_if<double store::*>(&f->member)) {
            ini.write_number(save_section, key, s.**num);
        } else {
            ini.write_text(save_section, key, s.*std::get<std::string store::*>(f->member));
        }
    }
    ini.close();
}

void load_game(world& w)
{
    store& s = game_store(w);
    ini_store& ini = w.ini();
    ini.open(save_file_name);
    for (const char* key : saved_keys) {
        const store_field* f = find_store_field(key);
        if (const auto* num = std::get_if<double store::*>(&f->member)) {
            s.**num = ini.read_number(save_section, key, s.**num);
        } else {
            auto& text = s.*std::get<std::string store::*>(f->member);
            text = ini.read_text(save_section, key, text);
        }
    }
    ini.close();
}

void end_chapter(world& w)
{
    game_store(w).current_chapter += 1;
    save_game(w);
    call_ads(w);
}

void call_ads(world& w)
{
    w.ad().show_fullscreen();
}

} // namespace ml
