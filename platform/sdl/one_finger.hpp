#pragma once

#include <cstdint>

namespace ml {

// One finger makes a tap: the first to touch is followed until it lifts, and
// others that touch meanwhile (a two-finger tap, a pinch) add nothing. Plain
// C++ beside the host's event loop, so that it is tested without a window.
class one_finger {
public:
    // A finger came down; `touching`: how many fingers the device says are on
    // it now. True when it is the finger followed, so its press counts.
    bool down(std::int64_t finger, int touching)
    {
        if (m_held && touching <= 1) {
            m_held = false; // the one followed is gone: its lift was never seen
        }
        if (m_held) {
            return false;
        }
        m_held = true;
        m_finger = finger;
        return true;
    }

    // A finger lifted. True when it was the one followed, so its release counts.
    bool up(std::int64_t finger)
    {
        if (!m_held || m_finger != finger) {
            return false;
        }
        m_held = false;
        return true;
    }

    void reset() { m_held = false; }

private:
    bool m_held = false;
    std::int64_t m_finger = 0;
};

} // namespace ml
