#pragma once

#include "game/runtime/object.hpp"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ml {

class world;

// Every field of the store, declared once: its type, its name, its start value,
// and what a new game and the save file do with it:
//   running  the running chapter and the sound switch: kept by a new game, not saved
//   kept     kept by a new game, saved
//   record   the player record: back to its start value in a new game, saved
// The save file holds the saved fields in this order.
#define ML_STORE_FIELDS(X)                                                                                           \
    X(double, current_frame, 0, running)                                                                             \
    X(std::string, choice_a, "", running)                                                                            \
    X(std::string, choice_b, "", running)                                                                            \
    X(std::string, choice_c, "", running)                                                                            \
    X(std::string, notification_message, "", running)                                                                \
    X(double, temp_choice, 0, running)                                                                               \
    X(double, master_volume, 1, running)                                                                             \
    X(std::string, player_name, "Player", record)                                                                    \
    X(double, player_look, 0, record)                                                                                \
    X(std::string, dating, "Single", kept)                                                                           \
    X(double, followers, 37, record)                                                                                 \
    X(double, fitness, 1, record)                                                                                    \
    X(double, brains, 1, record)                                                                                     \
    X(double, popularity, 1, record)                                                                                 \
    X(double, gpa, 3.5, record)                                                                                      \
    X(double, current_chapter, 1, record)                                                                            \
    X(double, sophia_friend, 0, record)                                                                              \
    X(double, sophia_love, 0, record)                                                                                \
    X(double, chris_friend, 0, record)                                                                               \
    X(double, chris_love, 0, record)                                                                                 \
    X(double, chandra_friend, 0, record)                                                                             \
    X(double, chandra_love, 0, record)                                                                               \
    X(double, isaac_friend, 0, record)                                                                               \
    X(double, isaac_love, 0, record)                                                                                 \
    X(double, alyssa_friend, 0, record)                                                                              \
    X(double, alyssa_love, 0, record)                                                                                \
    X(double, anna_friend, 0, record)                                                                                \
    X(double, anna_love, 0, record)                                                                                  \
    X(double, lily_friend, 0, record)                                                                                \
    X(double, lily_love, 0, record)                                                                                  \
    X(double, jacob_friend, 0, record)                                                                               \
    X(double, jacob_love, 0, record)

// The one persistent record: all shared game state, as plain fields with the
// game's names, each at its start value when made. The game's context holds it
// for the world's whole life; the game-start sequence (a restart) remakes it.
struct store {
#define ML_STORE_MEMBER(type, name, start, use) type name;
    ML_STORE_FIELDS(ML_STORE_MEMBER)
#undef ML_STORE_MEMBER
    // Not saved: true while the record holds progress that the last save could
    // not write, so that a load keeps it in memory for the next try.
    bool unsaved_progress = false;

    store() { set_start_values(); }
    void set_start_values();
};

// The object of kind "store", placed on the first scene: it runs the game-start
// sequence and answers the keys that work on every scene.
class store_keeper final : public object {
public:
    // The ads service gets its identifier, the record starts afresh, the sound follows its switch.
    void on_create(world& w) override;
    // Z, X, C, S (the settings), Escape and the back key, on every scene.
    void on_key(world& w, int code) override;
};

enum class field_use { running, kept, record };

// Every field by name, in the table's order.
struct store_field {
    const char* name;
    std::variant<double store::*, std::string store::*> member;
    std::variant<double, const char*> start;
    field_use use;

    bool is_saved() const { return use != field_use::running; }
};
std::span<const store_field> store_fields();
const store_field* find_store_field(std::string_view name);
// The numeric field of that name, or null.
double* number_field(store& s, std::string_view name);

// The one store of the running game (its context's).
store& game_store(const world& w);

// A new game's record: relationship values, name, look, stats and chapter back
// to their start; dating, the sound switch and the running chapter's fields kept.
void store_reset(world& w);

} // namespace ml
