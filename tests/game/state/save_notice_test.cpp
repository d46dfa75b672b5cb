#include "game/state/save_notice.hpp"

#include "game/runtime/kind_registry.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

// The notice lives through every scene; while it shows or waits for a write it
// moves the clock, and once it has faded it lets the still screen rest.
TEST(save_notice, rests_when_nothing_shows_and_wakes_for_a_message)
{
    test::bare_world b;
    kind_registry kinds;
    kinds.add<save_notice>("save_notice", "", true);
    world& w = b.start(std::move(kinds), {{"only", "", {{"save_notice", 0, 0}}}});
    auto* n = w.find_first_of<save_notice>();
    ASSERT_NE(n, nullptr);
    w.tick({});
    EXPECT_EQ(w.quiet_ticks(), world::quiet_forever) << "nothing to show";

    n->show("Progress not saved: the disk is full.");
    EXPECT_EQ(w.quiet_ticks(), 0u);
    for (int t = 0; t < save_notice::shown_ticks + save_notice::fade_ticks - 1; ++t) {
        w.tick({});
        ASSERT_EQ(w.quiet_ticks(), 0u) << "still showing at tick " << t;
        ASSERT_FALSE(b.backend.frame.calls().empty()) << t;
        b.backend.frame.clear();
    }
    w.tick({});
    EXPECT_EQ(w.quiet_ticks(), world::quiet_forever) << "faded";
    b.backend.frame.clear();
    w.tick({});
    EXPECT_TRUE(b.backend.frame.calls().empty()) << "a faded notice draws nothing";

    n->watch("");
    EXPECT_EQ(w.quiet_ticks(), 0u) << "waits for the store";
    w.tick({});
    EXPECT_EQ(w.quiet_ticks(), world::quiet_forever) << "no write pending";
}

} // namespace ml
