#pragma once

#include "game/runtime/colours.hpp"

#include <span>
#include <string_view>

namespace ml {

// One speaker with a portrait and a name tag. The player's row takes its
// image and its tag from the store; every other row shows image 0 and a fixed tag.
struct cast_member {
    std::string_view key;
    std::string_view sprite;
    double x;
    double y;
    std::string_view tag;
    colour name_colour;
    colour second_colour;
    bool is_player() const { return key == "player"; }
};

// In the order a speaker key is tested; keys compare exactly.
std::span<const cast_member> cast();
const cast_member* find_cast(std::string_view key);

} // namespace ml
