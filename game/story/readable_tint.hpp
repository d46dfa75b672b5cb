#pragma once

#include "game/runtime/canvas.hpp"

namespace ml {

// WCAG 2 relative luminance contrast of two opaque colours, from 1 to 21.
double contrast_ratio(colour a, colour b);

// The colour itself if it reads at `ratio` against `background`, else the
// least lightened tint of it (toward white) that does: a name keeps its hue.
colour readable_tint(colour c, colour background, double ratio);

} // namespace ml
