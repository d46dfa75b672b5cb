#pragma once

#include "game/runtime/canvas.hpp"

#include <span>
#include <string_view>

namespace ml {

namespace colours {
constexpr colour white{255, 255, 255};
constexpr colour silver{192, 192, 192};
constexpr colour blue{0, 0, 255};
constexpr colour green{0, 255, 0};
constexpr colour magenta{255, 0, 255};
constexpr colour cyan{0, 255, 255};
constexpr colour red{255, 0, 0};
constexpr colour yellow{255, 255, 0};
constexpr colour dark_grey{64, 64, 64};
constexpr colour orange{255, 160, 64};
constexpr colour black{0, 0, 0};
} // namespace colours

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
