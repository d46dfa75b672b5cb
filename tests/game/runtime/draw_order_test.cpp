#include "game/runtime/world.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace ml {
namespace {

constexpr int deepest = std::numeric_limits<int>::max();
constexpr int nearest = std::numeric_limits<int>::min();

// A kind drawn as a sprite of its own name, at a depth fixed when it is made.
void add_layer(kind_registry& k, const std::string& name, int depth, bool persistent = false)
{
    k.add(
        name, "",
        [name, depth] {
            auto o = std::make_unique<object>();
            o->sprite = name;
            o->depth = depth;
            return o;
        },
        persistent);
}

// What one tick draws, by sprite name, in order.
std::vector<std::string> drawn(test::bare_world& b, const std::vector<input_event>& events = {})
{
    b.backend.frame.clear();
    b.w->tick(events);
    std::vector<std::string> names;
    for (const draw_call& c : b.backend.frame.calls()) {
        names.push_back(c.name);
    }
    return names;
}

using layers = std::vector<std::pair<std::string, int>>; // kind and depth, in the scene's order

TEST(draw_order, deeper_objects_are_drawn_first_over_the_backdrop_and_equal_depths_keep_the_scene_order)
{
    const struct {
        const char* name;
        layers placed;
        std::vector<std::string> order;
    } cases[] = {
        {"by depth", {{"a", 0}, {"b", 10}, {"c", -10}}, {"bg", "b", "a", "c"}},
        {"already in order", {{"a", 3}, {"b", 2}, {"c", 1}}, {"bg", "a", "b", "c"}},
        {"all level", {{"a", 5}, {"b", 5}, {"c", 5}}, {"bg", "a", "b", "c"}},
        {"two levels interleaved", {{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, {"bg", "a", "c", "b", "d"}},
        // The save notice stands at the least depth, the panels one above it.
        {"the extremes", {{"notice", nearest}, {"panel", nearest + 1}, {"far", deepest}, {"mid", 0}},
         {"bg", "far", "mid", "panel", "notice"}},
        {"one object", {{"a", deepest}}, {"bg", "a"}},
        {"none", {}, {"bg"}},
    };
    for (const auto& c : cases) {
        test::bare_world b;
        kind_registry k;
        scene_def scene{"only", "bg", {}};
        for (const auto& [kind, depth] : c.placed) {
            add_layer(k, kind, depth);
            scene.objects.push_back({kind, 0, 0});
        }
        b.start(std::move(k), {scene});
        EXPECT_EQ(drawn(b), c.order) << c.name;
        EXPECT_EQ(drawn(b), c.order) << c.name << ", the next tick";
    }
}

// An object made by another and one kept across a scene change take their places among the others.
TEST(draw_order, objects_that_join_later_are_drawn_in_their_depth_place)
{
    test::bare_world b;
    kind_registry k;
    add_layer(k, "far", 10);
    add_layer(k, "near", -10);
    add_layer(k, "middle", 0);
    add_layer(k, "far_too", 10);
    add_layer(k, "keeper", -5, true);
    add_layer(k, "x", 0);
    add_layer(k, "y", -10);
    struct maker final : object {
        void on_key(world& w, int) override
        {
            w.create("middle", 0, 0);
            w.create("far_too", 0, 0);
        }
    };
    k.add<maker>("maker");
    b.start(std::move(k), {{"first", "bg", {{"keeper", 0, 0}, {"far", 0, 0}, {"near", 0, 0}, {"maker", 0, 0}}},
                           {"second", "bg2", {{"x", 0, 0}, {"y", 0, 0}}}});
    EXPECT_EQ(drawn(b), (std::vector<std::string>{"bg", "far", "keeper", "near"}));
    EXPECT_EQ(drawn(b, {input_event::key('A')}),
              (std::vector<std::string>{"bg", "far", "far_too", "middle", "keeper", "near"}))
        << "joined in this tick, drawn in it; after the equal depth that was there first";
    b.w->goto_scene("second");
    EXPECT_EQ(drawn(b), (std::vector<std::string>{"bg2", "x", "keeper", "y"}));
}

} // namespace
} // namespace ml
