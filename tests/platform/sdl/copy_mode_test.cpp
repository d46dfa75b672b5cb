/*
 * Checks the shortcuts for copying a picture to the screen: skipping the blend, skipping the
 * filter, and leaving out a copy that misses the clip rectangle. Each is allowed only if no pixel
 * changes, so the tests first check the decisions against tables and then draw and compare.
 * Drawing goes to a small software canvas filled with a colour ramp, so a wrong blend shows
 * against what lies beneath. One helper draws a picture either plainly or with the shortcuts
 * chosen, and another counts the pixels that differ; the count must be zero.
 */
#include "platform/sdl/copy_mode.hpp"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ml {

namespace {

constexpr int out_w = 96;
constexpr int out_h = 64;

// A software renderer drawing onto a surface of its own: no window, no display.
struct canvas_under_test {
    // The surface must stay declared before the renderer: members are initialised in this order,
    // and the renderer is made from the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    canvas_under_test()
    {
        // Something to blend onto: a ramp in every channel.
        for (int y = 0; y < out_h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < out_w; ++x) {
                // The largest values are 190, 189 and 158, so no channel spills into the next. The
                // top byte keeps the ground opaque.
                row[x] = 0xFF000000u | static_cast<Uint32>((x * 2) << 16 | (y * 3) << 8 | ((x + y) & 0xFF));
            }
        }
    }
    ~canvas_under_test()
    {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copy would hold the same raw pointers, and both destructors would free them.
    canvas_under_test(const canvas_under_test&) = delete;
    canvas_under_test& operator=(const canvas_under_test&) = delete;

    std::vector<Uint32> pixels() const
    {
        // Rows are copied one at a time because the pitch may be wider than 96 * 4 bytes; padding
        // would otherwise enter the comparison. The result is a copy that outlives the canvas.
        std::vector<Uint32> out(static_cast<std::size_t>(out_w) * out_h);
        for (int y = 0; y < out_h; ++y) {
            std::memcpy(out.data() + static_cast<std::size_t>(y) * out_w,
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, out_w * 4);
        }
        return out;
    }
};

// A picture with detail in every pixel; with `clear_corner`, its top left pixel is see-through.
SDL_Surface* picture(int w, int h, Uint8 alpha, bool clear_corner)
{
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the writes by index
    // below rely on. The caller frees the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256, so neighbouring pixels differ sharply and a shift or a filter
            // shows up: at x 39, y 29 the sum 1762 is stored as 226.
            row[x * 4 + 0] = static_cast<Uint8>(x * 37 + y * 11);
            row[x * 4 + 1] = static_cast<Uint8>(x * 5 + y * 53);
            row[x * 4 + 2] = static_cast<Uint8>((x ^ y) * 29);
            row[x * 4 + 3] = clear_corner && x == 0 && y == 0 ? 0 : alpha;
        }
    }
    return s;
}

// Copies the picture as the painter always did (blended, filtered) or as it now chooses.
std::vector<Uint32> draw(SDL_Surface* pic, SDL_FRect dst, Uint8 opacity, SDL_RendererFlip flip, bool chosen)
{
    canvas_under_test c;
    SDL_Texture* t = SDL_CreateTextureFromSurface(c.renderer, pic);
    SDL_SetTextureAlphaMod(t, opacity);
    // The blend may go only if neither the picture nor the opacity lets the ground through. At
    // opacity 128 even an opaque picture must be blended.
    const bool copy = chosen && all_opaque(pic) && opacity == 255;
    // Unfiltered sampling is chosen only when picture and output pixels match one to one. The flip
    // plays no part, as mirroring keeps that match.
    const bool nearest = chosen && pixel_exact(dst, pic->w, pic->h);
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyExF(c.renderer, t, nullptr, &dst, 0, nullptr, flip);
    // SDL may queue drawing commands, so they are flushed into the surface before its pixels are
    // read.
    SDL_RenderFlush(c.renderer);
    SDL_DestroyTexture(t);
    return c.pixels();
}

// Pixels that differ between two drawings.
std::size_t differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
{
    // Different sizes start the count at the larger size, so such drawings never pass as equal.
    std::size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(copy_mode, what_a_picture_allows)
{
    SDL_Surface* solid = picture(4, 3, 255, false);
    SDL_Surface* holed = picture(4, 3, 255, true);
    // One step below full alpha is enough to refuse the plain copy.
    SDL_Surface* faint = picture(4, 3, 254, false);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_TRUE(all_opaque(solid));
    EXPECT_FALSE(all_opaque(holed));
    EXPECT_FALSE(all_opaque(faint));
    EXPECT_TRUE(all_opaque(rgb)); // no alpha at all
    for (SDL_Surface* s : {solid, holed, faint, rgb}) {
        SDL_FreeSurface(s);
    }

    // Position and size must both be whole and the size the picture's own. A place off the top
    // left, such as x -7, is still exact, while 8x6 is refused for scaling and 3.999 is not
    // rounded up to 4.
    const struct {
        SDL_FRect dst;
        bool exact;
    } places[] = {
        {{0, 0, 4, 3}, true},       {{-7, 12, 4, 3}, true},   {{0.5f, 0, 4, 3}, false},
        {{0, 0.25f, 4, 3}, false},  {{0, 0, 4.5f, 3}, false}, {{0, 0, 8, 6}, false},
        {{0, 0, 3.999f, 3}, false},
    };
    for (const auto& p : places) {
        EXPECT_EQ(pixel_exact(p.dst, 4, 3), p.exact) << p.dst.x << "," << p.dst.y << " " << p.dst.w << "x" << p.dst.h;
    }
}

// Whatever the picture and however it is placed, the copy chosen draws the pixels a
// blended, filtered copy draws.
TEST(copy_mode, the_chosen_copy_draws_the_same_pixels)
{
    const struct {
        const char* what;
        bool clear_corner;
        Uint8 alpha;
        SDL_FRect dst;
        Uint8 opacity;
        SDL_RendererFlip flip;
    } cases[] = {
        {"opaque, on the pixels", false, 255, {10, 7, 40, 30}, 255, SDL_FLIP_NONE},
        {"opaque, half a pixel off", false, 255, {10.5f, 7, 40, 30}, 255, SDL_FLIP_NONE},
        {"opaque, enlarged", false, 255, {3, 2, 61, 45}, 255, SDL_FLIP_NONE},
        {"opaque, shrunk", false, 255, {3, 2, 27, 19}, 255, SDL_FLIP_NONE},
        {"opaque, past the edges", false, 255, {-12, -9, 40, 30}, 255, SDL_FLIP_NONE},
        {"opaque, mirrored", false, 255, {10, 7, 40, 30}, 255, SDL_FLIP_HORIZONTAL},
        {"opaque, upside down", false, 255, {10, 7, 40, 30}, 255, SDL_FLIP_VERTICAL},
        {"opaque, half faded", false, 255, {10, 7, 40, 30}, 128, SDL_FLIP_NONE},
        {"one clear pixel", true, 255, {10, 7, 40, 30}, 255, SDL_FLIP_NONE},
        {"translucent", false, 200, {10, 7, 40, 30}, 255, SDL_FLIP_NONE},
        {"translucent, enlarged", false, 200, {3, 2, 61, 45}, 255, SDL_FLIP_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At 40 by 30 the picture matches the unscaled rows exactly; 61x45 and 27x19 force
        // scaling.
        SDL_Surface* pic = picture(40, 30, c.alpha, c.clear_corner);
        // Each call to draw makes a fresh canvas, so both copies land on the same ramp and only
        // the chosen modes can make them differ.
        EXPECT_EQ(differing(draw(pic, c.dst, c.opacity, c.flip, true), draw(pic, c.dst, c.opacity, c.flip, false)), 0u);
        SDL_FreeSurface(pic);
    }
}

// A backdrop's real raster, opaque as drawn, copied on the pixels at the scene's size.
TEST(copy_mode, a_backdrop_copied_draws_the_same_pixels)
{
    const std::string path = std::string(ML_ASSETS_DIR) + "/backdrops/bg_1.svg";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(rw, nullptr);
    // At a quarter of the scene's size, 4:3 like the scene, so that it fills the picture whole.
    SDL_Surface* pic = IMG_LoadSizedSVG_RW(rw, 200, 150);
    // The sized SVG loader leaves the stream open. Closing it before the next check covers a
    // failed load too.
    SDL_RWclose(rw);
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(all_opaque(pic));
    // Spans x from -50 to 150 and y from -40 to 110, so it covers the whole 96 by 64 canvas and
    // every pixel compared comes from the backdrop.
    const SDL_FRect dst{-50, -40, 200, 150};
    EXPECT_EQ(differing(draw(pic, dst, 255, SDL_FLIP_NONE, true), draw(pic, dst, 255, SDL_FLIP_NONE, false)), 0u);
    SDL_FreeSurface(pic);
}

// A copy that does not reach a clip rectangle may be left out: drawn, it changes no
// pixel, even stretched and mirrored, and even where its edge meets the clip's.
TEST(copy_mode, a_copy_that_does_not_reach_the_clip_draws_nothing)
{
    // Covers x from 20 up to 50 and y from 10 up to 50, with the ends left out. A rectangle
    // starting at x 50 therefore only touches it, while one at 49.75 reaches in by a quarter
    // pixel. Likewise -33.3 + 53.4 ends at 20.1 and reaches, but -40.6 + 60.6 ends at 20 and does
    // not.
    const SDL_Rect clip{20, 10, 30, 40};
    const struct {
        SDL_FRect r;
        bool reaches;
    } cases[] = {
        {{20, 10, 30, 40}, true},        {{-100, -50, 400, 300}, true}, {{49.75f, 10, 10, 10}, true},
        {{20, 49.9f, 10, 10}, true},     {{10.25f, 0, 10, 10.1f}, true}, {{50, 10, 10, 10}, false},
        {{10, 10, 10, 10}, false},       {{20, 50, 10, 10}, false},      {{20, 0, 10, 10}, false},
        {{-33.3f, 10, 53.4f, 40}, true}, {{-40.6f, 10, 60.6f, 40}, false}, {{30, 50.0f, 7.5f, 0.4f}, false},
    };
    SDL_Surface* pic = picture(24, 18, 255, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r.x) + "," + std::to_string(c.r.y) + " " + std::to_string(c.r.w) + "x" +
                     std::to_string(c.r.h));
        EXPECT_EQ(reaches(c.r, clip), c.reaches);
        // Only a copy that may be left out has to prove that it draws nothing.
        if (c.reaches) {
            continue;
        }
        for (const SDL_RendererFlip flip : {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL}) {
            // A fresh canvas for each flip keeps a stray pixel from one drawing out of the next
            // comparison.
            canvas_under_test canvas;
            const std::vector<Uint32> before = canvas.pixels();
            SDL_Texture* t = SDL_CreateTextureFromSurface(canvas.renderer, pic);
            // Filtering mixes neighbouring pixels, so it is the harder case for an edge that meets
            // the clip's.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_RenderSetClipRect(canvas.renderer, &clip);
            SDL_RenderCopyExF(canvas.renderer, t, nullptr, &c.r, 0, nullptr, flip);
            SDL_RenderFlush(canvas.renderer);
            SDL_DestroyTexture(t);
            EXPECT_EQ(differing(canvas.pixels(), before), 0u);
        }
    }
    SDL_FreeSurface(pic);
}

} // namespace ml
