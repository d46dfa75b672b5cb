#include "platform/sdl/web/svg_slices.hpp"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ml {

namespace {

// How far apart two RGBA images of the same size are, in colour times alpha (a
// nearly clear pixel's colour is noise): bytes that differ, and the largest difference.
std::pair<std::size_t, int> difference(const SDL_Surface* a, const SDL_Surface* b)
{
    std::size_t n = 0;
    int most = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const unsigned char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rb = static_cast<const unsigned char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) {
            const int alpha_a = ra[x - x % 4 + 3];
            const int alpha_b = rb[x - x % 4 + 3];
            const int va = x % 4 == 3 ? ra[x] : ra[x] * alpha_a / 255;
            const int vb = x % 4 == 3 ? rb[x] : rb[x] * alpha_b / 255;
            n += ra[x] != rb[x] ? 1 : 0;
            most = std::max(most, std::abs(va - vb));
        }
    }
    return {n, most};
}

// An SVG of the game's assets at the size it is drawn.
struct sized_svg {
    const char* file;
    int width;
    int height;
};

// The image SDL_image makes of a file in one pass; null if it cannot.
SDL_Surface* sdl_image_raster(const std::string& path, int width, int height)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

} // namespace

// An image made band by band, a few rows a call, is the image SDL_image makes in
// one pass (an opaque backdrop, portraits with clear parts, a wide picture, at the
// window's size and at a phone's) but for rounding where an outline crosses a
// band's edge: a few edge pixels may differ by about one of the rasterizer's five
// sub-rows of coverage (51 of 255), no more than a quarter.
TEST(svg_slices, bands_make_the_same_pixels_as_one_pass)
{
    const std::string root = ML_ASSETS_DIR;
    const sized_svg cases[] = {
        {"backdrops/bg_1.svg", 800, 600},     {"backdrops/bg_1.svg", 1560, 1170}, {"portraits/player_3.svg", 507, 924},
        {"portraits/jacob.svg", 260, 474},    {"backdrops/bg_1_wide.svg", 683, 293}, {"backdrops/bg_4.svg", 24, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.width));
        const std::string path = root + "/" + c.file;
        SDL_Surface* whole = sdl_image_raster(path, c.width, c.height);
        ASSERT_NE(whole, nullptr);
        svg_slices slices;
        ASSERT_TRUE(slices.start(path, c.width, c.height));
        int calls = 1;
        while (!slices.step(0)) {
            ++calls;
        }
        SDL_Surface* banded = slices.take();
        ASSERT_NE(banded, nullptr);
        EXPECT_FALSE(slices.busy());
        EXPECT_GT(calls, c.height / 40) << "drawn in many bands";
        ASSERT_EQ(banded->w, whole->w);
        ASSERT_EQ(banded->h, whole->h);
        ASSERT_EQ(banded->format->format, whole->format->format);
        const auto [bytes, most] = difference(banded, whole);
        EXPECT_LE(most, 64);
        EXPECT_LT(bytes, static_cast<std::size_t>(whole->w) * static_cast<std::size_t>(whole->h) * 4 / 50);
        SDL_FreeSurface(banded);
        SDL_FreeSurface(whole);
    }
}

// The desktop's raster thread makes its images in one pass with this build of the
// rasterizer: byte for byte SDL_image's, opaque backdrops and portraits with clear parts alike.
TEST(svg_slices, one_pass_makes_sdl_images_own_pixels)
{
    const std::string root = ML_ASSETS_DIR;
    const sized_svg cases[] = {
        {"backdrops/bg_3.svg", 800, 600},    {"backdrops/bg_1.svg", 1560, 1170},   {"portraits/jacob.svg", 260, 474},
        {"portraits/player_3.svg", 507, 924}, {"backdrops/bg_1_wide.svg", 683, 293}, {"backdrops/bg_4.svg", 24, 18},
        {"backdrops/bg_4.svg", 1000, 100},   {"ui/button_menu.svg", 240, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string path = root + "/" + c.file;
        SDL_Surface* theirs = sdl_image_raster(path, c.width, c.height);
        SDL_Surface* ours = svg_slices::whole(path, c.width, c.height);
        ASSERT_NE(theirs, nullptr);
        ASSERT_NE(ours, nullptr);
        ASSERT_EQ(ours->w, theirs->w);
        ASSERT_EQ(ours->h, theirs->h);
        ASSERT_EQ(ours->format->format, theirs->format->format);
        EXPECT_EQ(difference(ours, theirs).first, 0u);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
    EXPECT_EQ(svg_slices::whole("/nonexistent/none.svg", 100, 100), nullptr);
    EXPECT_EQ(svg_slices::whole(std::string(ML_SOURCE_DIR) + "/README.md", 100, 100), nullptr);
}

TEST(svg_slices, a_missing_or_broken_file_starts_nothing)
{
    svg_slices slices;
    EXPECT_FALSE(slices.start("/nonexistent/none.svg", 100, 100));
    EXPECT_FALSE(slices.busy());
    EXPECT_EQ(slices.take(), nullptr);
    EXPECT_FALSE(slices.start(std::string(ML_SOURCE_DIR) + "/README.md", 100, 100));
    EXPECT_FALSE(slices.busy());
}

} // namespace ml
