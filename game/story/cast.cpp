/*
 * Keeps the fixed table of speakers and looks rows up by key. Both functions hand out views of, or
 * pointers into, one constexpr array, so what they return stays valid for the whole run and is
 * never freed.
 */
#include "game/story/cast.hpp"

#include <array>

namespace ml {

namespace {

using namespace colours;

// Key, sprite and tag are separate: "Langley" is the key, while the tag reads "Professor Langley".
// The player's tag is blank because the drawing code takes the name from the store.
constexpr std::array<cast_member, 16> table{{
    {"player", "spr_npc_player", 136, 336, "", green, silver},
    {"Sophia", "spr_npc_sophia", 664, 336, "Sophia", magenta, silver},
    {"Chris", "spr_npc_chris", 664, 336, "Chris", green, silver},
    {"Alyssa", "spr_npc_alyssa", 664, 336, "Alyssa", cyan, silver},
    {"Peter", "spr_npc_peter", 664, 336, "Peter", red, silver},
    {"Jacob", "spr_npc_jacob", 664, 336, "Jacob", dark_grey, silver},
    {"Chandra", "spr_npc_chandra", 664, 336, "Chandra", magenta, silver},
    {"Anna", "spr_npc_anna", 664, 336, "Anna", yellow, silver},
    {"Isaac", "spr_npc_isaac", 664, 336, "Isaac", cyan, silver},
    {"Lily", "spr_npc_lily", 664, 336, "Lily", magenta, silver},
    {"Cory", "spr_npc_cory", 664, 336, "Cory", magenta, silver},
    {"Adam", "spr_npc_adam", 664, 336, "Adam", green, silver},
    {"William", "spr_npc_william", 664, 336, "William", red, silver},
    {"Beth", "spr_npc_beth", 664, 336, "Beth", red, silver},
    {"Langley", "spr_npc_professor_langley", 664, 336, "Professor Langley", red, silver},
    {"Sid", "spr_npc_sid", 664, 336, "Sid", red, orange},
}};

} // namespace

std::span<const cast_member> cast()
{
    return table;
}

// Gives nullptr for a speaker without a row, which callers must test before use.
const cast_member* find_cast(std::string_view key)
{
    for (const cast_member& m : table) {
        if (m.key == key) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace ml
