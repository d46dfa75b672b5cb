#include "platform/sdl/sdl_painter.hpp"
#include "tests/test_support.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ml {

// The desktop's answer, without the rest of its platform layer: every file is there.
namespace sdl_platform {
bool file_to_come(const std::string&)
{
    return false;
}
} // namespace sdl_platform

namespace {

// The scene's pixels after painting these calls with a painter of its own, in
// a software renderer (no window); `ahead` names sprites to have made first.
struct painted {
    std::vector<unsigned char> pixels;
    std::string trace; // what the painter said while painting (ML_TRACE_RASTER)
    bool took_ahead = false;
    bool left_waiting = false;
};

painted paint_with(const std::vector<draw_call>& calls, const std::vector<sprite_image>& ahead)
{
    painted out;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        sdl_painter painter(renderer, test::real_content().assets);
        painter.update_layout();
        if (!ahead.empty()) {
            painter.keep_ahead(ahead);
            // The worker's thread makes it; the next idle frame takes it as a texture.
            for (int i = 0; i < 12000 && !out.took_ahead; ++i) {
                out.took_ahead = painter.work_ahead();
                if (!out.took_ahead) {
                    SDL_Delay(5);
                }
            }
            out.left_waiting = painter.work_ahead();
        }
        setenv("ML_TRACE_RASTER", "1", 1);
        testing::internal::CaptureStderr();
        painter.clear();
        painter.paint(calls);
        out.trace = testing::internal::GetCapturedStderr();
        unsetenv("ML_TRACE_RASTER");
        SDL_RenderPresent(renderer);
        out.pixels.assign(static_cast<unsigned char*>(target->pixels),
                          static_cast<unsigned char*>(target->pixels) + static_cast<std::size_t>(target->pitch) * 600);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return out;
}

} // namespace

// A backdrop and a portrait named ahead become textures between frames, before
// the tap that shows them: that frame rasterizes nothing, shows the same pixels
// as a frame that made them itself, and nothing stays waiting for a later frame.
TEST(painter_ahead, images_made_ahead_are_textures_before_the_frame_that_shows_them)
{
    ASSERT_EQ(TTF_Init(), 0);
    // A backdrop, and the player's portrait in a look other than the first.
    const struct {
        std::string name;
        int image;
        double x, y;
    } cases[] = {{"bg_chapter", 0, 0, 0}, {"spr_npc_player", 2, 400, 320}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        draw_call c;
        c.kind = draw_call::op::sprite;
        c.name = k.name;
        c.image = k.image;
        c.x = k.x;
        c.y = k.y;
        const painted made_then = paint_with({c}, {});
        const painted ahead = paint_with({c}, {sprite_image(k.name, k.image)});
        ASSERT_TRUE(ahead.took_ahead);
        EXPECT_FALSE(ahead.left_waiting);
        EXPECT_NE(made_then.trace.find("raster "), std::string::npos) << "without it the frame rasterizes";
        EXPECT_EQ(ahead.trace.find("raster "), std::string::npos) << ahead.trace;
        EXPECT_TRUE(ahead.pixels == made_then.pixels);
    }
    TTF_Quit();
}

} // namespace ml
