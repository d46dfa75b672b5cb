#pragma once

#include "game/runtime/object.hpp"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ml {

struct settings;
class world;

// Key codes that the game answers.
namespace keys {
constexpr int backspace = 8; // also the phone's back key
constexpr int escape = 27;
constexpr int seven = 55;
constexpr int c = 67;
constexpr int x = 88;
constexpr int z = 90;
} // namespace keys

// The one persistent object: all shared game state, as plain fields with the
// game's names. Created with the first scene, kept across scene changes,
// recreated by a restart.
class store final : public object {
public:
    explicit store(const settings& s) : m_settings(s) {}

    // Running chapter.
    double current_frame = 0;
    std::string choice_a;
    std::string choice_b;
    std::string choice_c;
    std::string notification_message;
    double temp_choice = 0;
    double master_volume = 1;
    // Player record.
    double sophia_friend = 0;
    double sophia_love = 0;
    double chris_friend = 0;
    double chris_love = 0;
    double chandra_friend = 0;
    double chandra_love = 0;
    double isaac_friend = 0;
    double isaac_love = 0;
    double alyssa_friend = 0;
    double alyssa_love = 0;
    double anna_friend = 0;
    double anna_love = 0;
    double lily_friend = 0;
    double lily_love = 0;
    double jacob_friend = 0;
    double jacob_love = 0;
    std::string player_name = "Player";
    double player_look = 0;
    double followers = 37;
    double fitness = 1;
    double brains = 1;
    double popularity = 1;
    double gpa = 3.5;
    std::string dating = "Single";
    double current_chapter = 1;
    // Not saved: true while the record holds progress that the last save could
    // not write, so that a load keeps it in memory for the next try.
    bool unsaved_progress = false;

    // The game-start sequence: the ads service gets its identifier, every field its start value.
    void on_create(world& w) override;
    // Z, X, C, Escape and the back key, on every scene.
    void on_key(world& w, int code) override;

    void set_start_values();

private:
    const settings& m_settings;
};

// Every field by name, in the order of the game-start sequence.
struct store_field {
    const char* name;
    std::variant<double store::*, std::string store::*> member;
};
std::span<const store_field> store_fields();
const store_field* find_store_field(std::string_view name);
// The numeric field of that name, or null.
double* number_field(store& s, std::string_view name);

// The one store of the running game.
store& game_store(const world& w);

// A new game's record: relationship values, name, look, stats and chapter back
// to their start; dating, the sound switch and the running chapter's fields kept.
void store_reset(world& w);

} // namespace ml
