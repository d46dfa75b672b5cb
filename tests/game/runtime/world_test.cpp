#include "game/runtime/world.hpp"

#include "platform/headless/headless_backend.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {
namespace {

// A world on the recording back-end with no assets and no game: only what a test registers.
struct bare_world {
    test::temp_dir dir;
    asset_catalog assets;
    headless_backend backend{assets, dir.path()};
};

TEST(world, refuses_to_exist_without_a_scene)
{
    // An invariant, not bad input: the build the tests run in keeps asserts on to guard it.
    bare_world b;
    EXPECT_DEATH(world(b.backend.make_services(), kind_registry{}, {}), "m_scenes");
}

TEST(world, going_to_a_scene_that_does_not_exist_is_a_bug_not_a_quiet_no_op)
{
    bare_world b;
    world w(b.backend.make_services(), kind_registry{}, {{"first", "", {}}});
    w.start();
    EXPECT_DEATH(w.goto_scene("frist"), "no such scene");
    EXPECT_DEATH(w.create("ghost", 0, 0), "no such kind");
}

} // namespace
} // namespace ml
