// A frame drawn over the last one only where it differs must come out as the
// frame drawn whole: a software renderer keeps its pixels, as a page's canvas does.
#include "platform/sdl/sdl_painter.hpp"
#include "tests/test_support.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ml {
namespace {

// A wide window: the scene in the middle, the backdrop's pictures beside it. At
// the scene's own scale, since SDL's software renderer stretches a clipped
// picture from a shifted start (a page's WebGL clips exactly at any scale:
// tests/web/play_test.mjs compares its frames).
constexpr int out_w = 1300;
constexpr int out_h = 600;

// Each call as the game records it.
draw_call recorded(const std::function<void(draw_list&)>& record)
{
    draw_list list;
    record(list);
    return list.calls().front();
}

draw_call sprite(const std::string& name, double x, double y, double opacity = 1)
{
    return recorded([&](draw_list& l) { l.sprite(name, 0, x, y, opacity, 1, 1); });
}

draw_call box(double opacity = 0.65)
{
    return recorded([&](draw_list& l) { l.round_rect(1, 1, 799, 124, {0, 0, 255}, opacity, true); });
}

draw_call rect(double x1, double y1, double x2, double y2, double opacity)
{
    return recorded([&](draw_list& l) { l.rect(x1, y1, x2, y2, {255, 255, 255}, opacity, true); });
}

draw_call text(const std::string& words, double x = 16, double y = 24)
{
    return recorded([&](draw_list& l) {
        l.text("font_dialogue", x, y, words, 775, 24, corner_colours::plain({255, 255, 255}), 1);
    });
}

// A software renderer on a surface of its own, with its painter.
struct output {
    int w;
    int h;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    sdl_painter painter{renderer, test::real_content().assets};

    output(const output&) = delete;
    output& operator=(const output&) = delete;
    explicit output(bool keeps, int width = out_w, int height = out_h) : w(width), h(height)
    {
        painter.set_keeps_frames(keeps);
    }
    ~output()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // As the host draws a frame.
    std::vector<unsigned char> draw(const std::vector<draw_call>& calls, bool whole = false)
    {
        painter.update_layout();
        painter.begin_frame(calls, whole);
        painter.clear();
        painter.paint_beyond(calls);
        painter.paint(calls);
        painter.end_frame();
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const unsigned char*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(h)};
    }
};

struct change {
    const char* what;
    std::vector<draw_call> before;
    std::vector<draw_call> now;
    bool part; // drawn only where it changed, not whole
};

TEST(painter_redraw, a_frame_drawn_over_the_last_is_the_frame_drawn_whole)
{
    ASSERT_EQ(TTF_Init(), 0);
    const draw_call back = sprite("bg_6", 0, 0);
    const draw_call player = sprite("spr_npc_player", 200, 336);
    const draw_call sophia = sprite("spr_npc_sophia", 290, 336);
    const std::vector<change> changes = {
        {"a new line", {back, box(), text("The first line.")}, {back, box(), text("And a second, longer one, on two rows of the box.")}, true},
        {"the same frame again", {back, box(), text("Still.")}, {back, box(), text("Still.")}, true},
        {"a portrait comes in after the text", {back, box(), text("One.")}, {back, box(), text("Two."), player}, true},
        {"a portrait goes", {back, box(), text("One."), player}, {back, box(), text("Two.")}, true},
        {"a speaker named above the line, and another portrait",
         {back, box(), text("One."), player, text("Player", 16, 2)},
         {back, box(), text("Two."), sophia, text("Sophia", 16, 2)}, true},
        {"two overlapping portraits swap places in the order", {back, player, sophia, box()}, {back, sophia, player, box()}, true},
        {"a portrait half beyond the scene's edge moves", {back, sprite("spr_npc_player", 790, 336), box()},
         {back, sprite("spr_npc_player", 770, 330), box()}, true},
        {"the box fades", {back, box(0.65), text("Fading.")}, {back, box(0.3), text("Fading.")}, true},
        {"a white cover over the whole scene comes", {back, box()}, {back, box(), rect(0, 0, 800, 600, 1), sprite("spr_npc_player", 400, 336)}, false},
        {"a veil darkens the whole scene", {back, box(), rect(-10, -10, 810, 610, 0.2)}, {back, box(), rect(-10, -10, 810, 610, 0.4)}, false},
        {"another backdrop", {back, box(), text("Here.")}, {sprite("bg_4", 0, 0), box(), text("There.")}, false},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        output kept(true);
        output whole(false);
        kept.draw(c.before);
        const auto over = kept.draw(c.now);
        EXPECT_EQ(kept.painter.drew_part(), c.part);
        EXPECT_TRUE(over == whole.draw(c.now)) << "the frame drawn over the last differs from it drawn whole";
    }
}

TEST(painter_redraw, a_frame_asked_for_whole_or_on_an_output_that_keeps_nothing_is_drawn_whole)
{
    ASSERT_EQ(TTF_Init(), 0);
    const std::vector<draw_call> one = {sprite("bg_6", 0, 0), box(), text("One.")};
    const std::vector<draw_call> two = {sprite("bg_6", 0, 0), box(), text("Two.")};
    output kept(true);
    kept.draw(one);
    kept.draw(two, true);
    EXPECT_FALSE(kept.painter.drew_part());
    // The first frame has nothing under it to keep.
    output fresh(true);
    fresh.draw(two);
    EXPECT_FALSE(fresh.painter.drew_part());
    output plain(false);
    plain.draw(one);
    plain.draw(two);
    EXPECT_FALSE(plain.painter.drew_part());
}

TEST(painter_redraw, what_a_cover_over_the_whole_scene_hides_is_drawn_again_once_it_goes)
{
    ASSERT_EQ(TTF_Init(), 0);
    // A window of the scene's shape: nothing beside the scene to draw again.
    const draw_call cover = rect(0, 0, 800, 600, 1);
    const std::vector<draw_call> covered = {sprite("bg_6", 0, 0), cover, box()};
    const std::vector<draw_call> shown = {sprite("bg_6", 0, 0), sprite("spr_npc_player", 200, 336), box()};
    output kept(true, 800, 600);
    output whole(false, 800, 600);
    kept.draw(covered);
    EXPECT_TRUE(kept.draw(shown) == whole.draw(shown));
    EXPECT_TRUE(kept.painter.drew_part());
    EXPECT_TRUE(kept.draw(covered) == whole.draw(covered));
}

} // namespace
} // namespace ml
