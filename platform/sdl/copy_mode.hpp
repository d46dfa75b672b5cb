#pragma once

#include <SDL.h>

#include <cmath>

namespace ml {

// How a picture may be copied onto the output for fewer pixels' work and the same pixels.

// Whether every pixel of a surface is fully opaque (one without alpha is). Drawn at full
// opacity, such a picture needs no blending: blending it gives its own pixels.
inline bool all_opaque(const SDL_Surface* s)
{
    const Uint32 amask = s->format->Amask;
    if (amask == 0) {
        return true;
    }
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) {
        return false;
    }
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & amask) != amask) {
                return false;
            }
        }
    }
    return true;
}

// Whether an output rectangle puts each of a w x h texture's pixels on one output pixel:
// filtering then samples every texel at its centre, which is the texel itself.
inline bool pixel_exact(const SDL_FRect& dst, int w, int h)
{
    return dst.w == static_cast<float>(w) && dst.h == static_cast<float>(h) && dst.x == std::floor(dst.x) &&
           dst.y == std::floor(dst.y);
}

// Whether a rectangle reaches any pixel of a clip rectangle.
inline bool reaches(const SDL_FRect& r, const SDL_Rect& clip)
{
    return r.x < static_cast<float>(clip.x + clip.w) && r.x + r.w > static_cast<float>(clip.x) &&
           r.y < static_cast<float>(clip.y + clip.h) && r.y + r.h > static_cast<float>(clip.y);
}

} // namespace ml
