/*
 * Drives frame_clock with made-up elapsed times, so no test sleeps or reads a real clock.
 * advance() adds the time given to what was left over, splits the whole ticks into quiet ones to
 * skip and others to run, and keeps the remainder in pending(). wait_ms() works from that
 * remainder to say how long the caller may idle. The remainder carries over between calls, so each
 * case in the first test gets a clock of its own.
 */
#include "game/runtime/frame_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ml {
namespace {

constexpr double tick = frame_clock::tick_seconds;
constexpr std::uint64_t forever = frame_clock::quiet_forever;

TEST(frame_clock, takes_the_ticks_one_call_makes_due)
{
    struct step {
        std::string what;
        double elapsed;
        std::uint64_t quiet;
        bool input;
        std::uint64_t skip;
        int run;
    };
    // Ten seconds are 600 ticks at 60 a second. With input waiting on a still screen the last one
    // is kept to carry it, so 599 are skipped and 1 is run. With 10 due and 3 quiet, 7 are left,
    // which most_ticks then limits.
    const std::vector<step> cases{
        {"a busy world at the display's rate runs one tick a frame", tick, 0, false, 0, 1},
        {"a still screen at the display's rate runs none", tick, forever, false, 1, 0},
        {"input on a still screen runs the tick that carries it", tick, forever, true, 0, 1},
        {"a long wait for input on a still line is one step and one tick", 10.0, forever, true, 599, 1},
        {"a long stall of a busy world is capped", 10.0, 0, false, 0, frame_clock::most_ticks},
        {"quiet ticks up to a timer go in one step, the rest are capped", 10 * tick, 3, false, 3,
         frame_clock::most_ticks},
        {"quiet ticks fewer than the due ones leave the rest to run", 3 * tick, 1, false, 1, 2},
        {"half a tick runs nothing", tick / 2, 0, false, 0, 0},
        {"time that ran backwards counts as none", -1.0, 0, false, 0, 0},
    };
    for (const step& c : cases) {
        frame_clock clock;
        const frame_clock::plan p = clock.advance(c.elapsed, c.quiet, c.input);
        EXPECT_EQ(p.skip, c.skip) << c.what;
        EXPECT_EQ(p.run, c.run) << c.what;
        EXPECT_GE(clock.pending(), 0.0) << c.what;
        // Ticks cut off by the cap are dropped, not owed. If they stayed in pending(), the frames
        // after a stall would go on racing to catch up.
        EXPECT_LT(clock.pending(), tick) << c.what;
    }
}

TEST(frame_clock, keeps_what_is_left_of_a_tick_for_the_next_call)
{
    frame_clock clock;
    // The first call leaves 0.6 of a tick and the second makes 1.2, so one runs and 0.2 stays.
    EXPECT_EQ(clock.advance(tick * 0.6, 0, false).run, 0);
    EXPECT_EQ(clock.advance(tick * 0.6, 0, false).run, 1);
    EXPECT_NEAR(clock.pending(), tick * 0.2, 1e-9);
    // A minute of frames at the display's rate keeps the game's 60 ticks a second.
    frame_clock steady;
    int ran = 0;
    for (int i = 0; i < 3600; ++i) {
        ran += steady.advance(tick, 0, false).run;
    }
    // Rounding in the summed times can push a tick into the next call, so the count may be off by
    // one.
    EXPECT_NEAR(ran, 3600, 1);
    steady.reset();
    EXPECT_EQ(steady.pending(), 0.0);
}

TEST(frame_clock, says_how_long_the_back_end_may_wait)
{
    frame_clock clock;
    clock.advance(tick * 0.25, 0, false);
    const double to_next_tick = (tick - clock.pending()) * 1000;
    struct wait_case {
        std::string what;
        bool worked;
        bool busy;
        std::uint64_t quiet;
        double ms;
    };
    // In the last row two quiet ticks and the one after them make three, less the quarter already
    // gone: 2.75 ticks, or about 45.8 ms. Waiting input overrides even an endless quiet, as the
    // third row shows.
    const std::vector<wait_case> cases{
        {"a frame that worked comes back soon", true, false, 0, 0},
        {"an idle frame waits for the next tick", false, false, 0, to_next_tick},
        {"input waiting keeps the next tick's time", false, true, forever, to_next_tick},
        {"a still screen waits for input alone", true, false, forever, INFINITY},
        {"quiet ticks are slept through up to the one that can change something", true, false, 2,
         (3 * tick - clock.pending()) * 1000},
    };
    for (const wait_case& c : cases) {
        EXPECT_DOUBLE_EQ(clock.wait_ms(c.worked, c.busy, c.quiet), c.ms) << c.what;
    }
    // Never a busy loop: an idle frame waits at least a millisecond.
    frame_clock almost;
    almost.advance(tick * 0.9999, 0, false);
    EXPECT_GE(almost.wait_ms(false, false, 0), 1.0);
}

} // namespace
} // namespace ml
