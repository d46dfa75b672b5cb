#pragma once

#include <cstdint>

namespace ml {

// The game's 60 ticks a second against the wall clock, apart from any window:
// a back-end tells it how much time passed, and it says which ticks to take and
// how long the back-end may then sleep. No clock is read here, so a test steps it.
class frame_clock {
public:
    static constexpr double tick_seconds = 1.0 / 60.0;
    // After a long stall (a dragged window, a suspended phone) the game does not race to catch up.
    static constexpr int most_ticks = 5;
    // No tick will ever change anything: wait for input alone.
    static constexpr std::uint64_t quiet_forever = UINT64_MAX;

    struct plan {
        std::uint64_t skip = 0; // quiet ticks to take in one step, first
        int run = 0;            // ticks to run one by one after them
    };

    // `elapsed` seconds have passed since the last call; the world says `quiet`
    // coming ticks change nothing without input, and `has_input` tells whether
    // events wait. Quiet ticks are taken in one step however long the wait was;
    // with input waiting, the last due tick runs as usual and carries it.
    plan advance(double elapsed, std::uint64_t quiet, bool has_input);

    // How long the back-end may wait for input before the next frame without
    // falling behind, in ms (0: come back soon). `worked`: this frame ran a tick
    // or presented; `busy`: input or a redraw waits; `quiet` as now.
    double wait_ms(bool worked, bool busy, std::uint64_t quiet) const;

    // Game time not yet ticked, in seconds.
    double pending() const { return m_pending; }
    void reset() { m_pending = 0; }

private:
    double m_pending = 0;
};

} // namespace ml
