/*
 * Lightens a colour in small steps until its contrast with a background reaches the wanted ratio.
 */
#include "game/story/readable_tint.hpp"

#include <cmath>

namespace ml {

namespace {

// Undoes the sRGB curve, because luminance adds up only in linear light.
double channel(std::uint8_t v)
{
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(colour c)
{
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

colour toward_white(colour c, int step)
{
    const auto up = [step](std::uint8_t v) {
        // Whole-number steps: 100 at step 51 gives 100 + 155 * 51 / 255 = 131.
        return static_cast<std::uint8_t>(v + (255 - v) * step / 255);
    };
    return {up(c.r), up(c.g), up(c.b)};
}

} // namespace

double contrast_ratio(colour a, colour b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

colour readable_tint(colour c, colour background, double ratio)
{
    for (int step = 0; step <= 255; ++step) {
        const colour t = toward_white(c, step);
        if (contrast_ratio(t, background) >= ratio) {
            return t;
        }
    }
    // Reached when even white falls short of the ratio.
    return colour{255, 255, 255};
}

} // namespace ml
