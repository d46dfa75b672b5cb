/*
 * Presses at given points in a world and counts what the objects hear. A tick with a press in it
 * calls on_press on an object whose area holds the point, and on_press_anywhere wherever the point
 * is. The area comes from the object's sprite as the catalog knows it, placed by position, origin
 * and scale, unless the kind overrides press_area. An object therefore needs its sprite set before
 * the tick that carries the press.
 */
#include "game/runtime/world.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ml {
namespace {

// Counts the presses that land on it and those anywhere.
struct target : object {
    // Nothing resets these counters, so a test with several presses compares running totals.
    int on_it = 0;
    int anywhere = 0;
    void on_press(world&) override { ++on_it; }
    void on_press_anywhere(world&) override { ++anywhere; }
};

// A target whose area is its own, not its image's.
struct hotspot final : target {
    // Takes no account of position, sprite or scale, so a press at (15, 25) lands although the
    // image starts at x 180.
    std::optional<area> press_area(const world&) const override { return area{10, 20, 30, 40}; }
};

struct modal_target final : target {
    bool is_modal() const override { return true; }
};

// A sprite "box" of one image of this size and origin.
sprite_asset box(double width, double height, double origin_x = 0, double origin_y = 0)
{
    sprite_asset s;
    s.name = "box";
    s.files = {"box.svg"};
    s.width = width;
    s.height = height;
    s.origin_x = origin_x;
    s.origin_y = origin_y;
    return s;
}

// A world with the 100 x 50 sprite "box" (origin 20, 10) and one object of the kind given.
struct one_target : test::bare_world {
    // Registers all three kinds but places only the one asked for, at (200, 100). The cast from
    // the base object reaches the counters, and gives null if the kind is not found, which the
    // test asserts against.
    explicit one_target(const std::string& kind)
    {
        assets.add_sprite(box(100, 50, 20, 10));
        kind_registry k;
        k.add<target>("target");
        k.add<hotspot>("hotspot");
        k.add<modal_target>("modal");
        start(std::move(k), {{"only", "", {{kind, 200, 100}}}});
        t = dynamic_cast<target*>(w->find_first(kind));
    }
    target* t = nullptr;
};

TEST(press_area, a_press_lands_on_the_image_box_placed_by_origin_and_scale_right_and_bottom_edges_outside)
{
    // The near edge is the position less origin times scale, and the far edge adds the scaled
    // size: at scale 2, 200 - 20 * 2 = 160 and 160 + 200 = 360. At scale -1 the sides swap, 200 +
    // 20 = 220 and 220 - 100 = 120, so they must be put in order before a point is compared with
    // them.
    const struct {
        const char* name;
        const char* kind;
        const char* sprite;
        double scale_x, scale_y;
        double x, y;
        bool lands;
    } cases[] = {
        // At (200, 100), scale 1: x 180..280, y 90..140.
        {"the middle", "target", "box", 1, 1, 230, 115, true},
        {"the top left corner", "target", "box", 1, 1, 180, 90, true},
        {"just inside the bottom right", "target", "box", 1, 1, 279.9, 139.9, true},
        {"the right edge", "target", "box", 1, 1, 280, 115, false},
        {"the bottom edge", "target", "box", 1, 1, 230, 140, false},
        {"just left of it", "target", "box", 1, 1, 179.9, 115, false},
        {"just above it", "target", "box", 1, 1, 230, 89.9, false},
        // Scale 2 grows it about the origin: x 160..360, y 80..180.
        {"twice the size, far corner", "target", "box", 2, 2, 359, 179, true},
        {"twice the size, beyond it", "target", "box", 2, 2, 361, 100, false},
        // Mirrored about the origin: x 120..220.
        {"mirrored, the side it now covers", "target", "box", -1, 1, 130, 100, true},
        {"mirrored, the side it left", "target", "box", -1, 1, 230, 100, false},
        {"no size", "target", "box", 0, 0, 200, 100, false},
        {"no sprite", "target", "", 1, 1, 200, 100, false},
        {"a sprite that is not in the catalog", "target", "ghost", 1, 1, 200, 100, false},
        // A kind's own area, wherever its image is.
        {"its own area", "hotspot", "box", 1, 1, 15, 25, true},
        {"its image, outside its own area", "hotspot", "box", 1, 1, 230, 115, false},
        {"a panel over the scene, on it", "modal", "box", 1, 1, 230, 115, true},
        {"a panel over the scene, beside it", "modal", "box", 1, 1, 100, 115, false},
    };
    for (const auto& c : cases) {
        // Each case gets a new world, so its counters start at 0.
        one_target o(c.kind);
        ASSERT_NE(o.t, nullptr) << c.name;
        o.t->sprite = c.sprite;
        o.t->scale_x = c.scale_x;
        o.t->scale_y = c.scale_y;
        // The press and its release share one tick, and the pair must count as a single press.
        o.w->tick({input_event::press(c.x, c.y), input_event::release(c.x, c.y)});
        EXPECT_EQ(o.t->on_it, c.lands ? 1 : 0) << c.name;
        EXPECT_EQ(o.t->anywhere, 1) << c.name << ": a press anywhere, whether it lands or not";
        // Looking the area up by kind must agree with asking the object, also where there is none,
        // as with a missing sprite.
        EXPECT_EQ(o.w->area_of(c.kind).has_value(), o.t->press_area(*o.w).has_value()) << c.name;
    }
}

TEST(press_area, overlapping_objects_each_take_a_press_in_both_and_a_removed_one_none)
{
    test::bare_world b;
    b.assets.add_sprite(box(100, 100));
    kind_registry k;
    for (const char* name : {"a", "b", "c"}) {
        k.add<target>(name);
    }
    b.start(std::move(k), {{"only", "", {{"a", 0, 0}, {"b", 50, 50}, {"c", 300, 300}}}});
    target* t[3] = {};
    for (int i = 0; i < 3; ++i) {
        t[i] = dynamic_cast<target*>(b.w->find_first(std::string(1, static_cast<char>('a' + i))));
        ASSERT_NE(t[i], nullptr);
        t[i]->sprite = "box";
    }
    // The boxes cover 0..100 and 50..150 on both axes, so (75, 75) is in both. The object in front
    // does not use up the press.
    b.w->tick({input_event::press(75, 75)});
    EXPECT_EQ(t[0]->on_it, 1);
    EXPECT_EQ(t[1]->on_it, 1);
    EXPECT_EQ(t[2]->on_it, 0);
    // The array entry t[0] is not read after this, since the world now decides how long the object
    // lives.
    b.w->remove(*t[0]);
    b.w->tick({input_event::press(75, 75)});
    EXPECT_EQ(t[1]->on_it, 2);
    EXPECT_FALSE(b.w->area_of("a").has_value()) << "a removed object has no area to aim at";
    EXPECT_EQ(b.w->area_of("b")->left, 50);
}

} // namespace
} // namespace ml
