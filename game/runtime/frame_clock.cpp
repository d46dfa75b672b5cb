#include "game/runtime/frame_clock.hpp"

#include "game/runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ml {

static_assert(frame_clock::quiet_forever == world::quiet_forever);

frame_clock::plan frame_clock::advance(double elapsed, std::uint64_t quiet, bool has_input)
{
    plan p;
    m_pending += std::max(0.0, elapsed);
    const double due = std::floor(m_pending / tick_seconds);
    // A due tick that changes nothing need not run at all: a display faster than
    // the ticks, or a page's frame callback, then runs no tick on a still screen.
    const double skippable = has_input ? due - 1 : due;
    if (skippable >= 1 && quiet > 0) {
        p.skip = static_cast<double>(quiet) < skippable ? quiet : static_cast<std::uint64_t>(skippable);
        m_pending -= static_cast<double>(p.skip) * tick_seconds;
    }
    m_pending = std::min(m_pending, most_ticks * tick_seconds);
    p.run = static_cast<int>(std::floor(m_pending / tick_seconds));
    m_pending -= p.run * tick_seconds;
    // Rounding must never leave a whole tick behind or go below zero.
    m_pending = std::clamp(m_pending, 0.0, tick_seconds);
    return p;
}

double frame_clock::wait_ms(bool worked, bool busy, std::uint64_t quiet) const
{
    double wait = worked ? 0 : std::max(1.0, (tick_seconds - m_pending) * 1000);
    if (!busy) {
        if (quiet == quiet_forever) {
            return std::numeric_limits<double>::infinity();
        }
        if (quiet > 0) {
            wait = std::max(wait, (static_cast<double>(quiet + 1) * tick_seconds - m_pending) * 1000);
        }
    }
    return wait;
}

} // namespace ml
