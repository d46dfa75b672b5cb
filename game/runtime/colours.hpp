#pragma once

#include "game/runtime/canvas.hpp"

namespace ml {

// The named colours texts and panels are drawn in, for the game and the back-ends alike.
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

} // namespace ml
