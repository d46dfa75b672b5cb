#include "platform/sdl/one_finger.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ml {

namespace {

// One finger event: down (with how many fingers the device counts then) or up, and whether it counts.
struct touch {
    bool down;
    int finger;
    int touching;
    bool counts;
};
touch down(int finger, int touching, bool counts) { return {true, finger, touching, counts}; }
touch up(int finger, bool counts) { return {false, finger, 0, counts}; }

} // namespace

TEST(one_finger, a_tap_is_read_from_the_first_finger_down_and_no_other_until_it_lifts)
{
    const struct {
        const char* name;
        std::vector<touch> events;
    } cases[] = {
        {"one finger's tap", {down(1, 1, true), up(1, true)}},
        {"taps one after another, any finger", {down(1, 1, true), up(1, true), down(2, 1, true), up(2, true)}},
        {"a second finger while the first is down, lifted first",
         {down(1, 1, true), down(2, 2, false), up(2, false), up(1, true)}},
        {"a second finger while the first is down, lifted last",
         {down(1, 1, true), down(2, 2, false), up(1, true), up(2, false)}},
        {"a pinch of three", {down(1, 1, true), down(2, 2, false), down(3, 3, false), up(3, false), up(2, false), up(1, true)}},
        // Once the first has lifted, the next finger down is the next tap, though another still rests on the screen.
        {"a finger down after the first lifted, another still resting",
         {down(1, 1, true), down(2, 2, false), up(1, true), down(3, 2, true), up(2, false), up(3, true)}},
        {"a lift of a finger never followed", {up(4, false), down(1, 1, true), up(4, false), up(1, true)}},
        {"the same lift twice", {down(1, 1, true), up(1, true), up(1, false)}},
        // The first finger's lift was lost (the window lost the touch): the device counts only the new one.
        {"a lift never seen", {down(1, 1, true), down(2, 1, true), up(2, true), up(1, false)}},
        {"a lift never seen, on a device that counts none", {down(1, 1, true), down(2, 0, true), up(2, true)}},
    };
    for (const auto& c : cases) {
        one_finger f;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            const touch& t = c.events[i];
            EXPECT_EQ(t.down ? f.down(t.finger, t.touching) : f.up(t.finger), t.counts)
                << c.name << ", event " << i << (t.down ? ": finger down " : ": finger up ") << t.finger;
        }
    }
}

TEST(one_finger, a_reset_forgets_the_finger_held)
{
    // A restart in the middle of a touch: the finger's lift is not a release of the new game's.
    one_finger f;
    EXPECT_TRUE(f.down(1, 1));
    f.reset();
    EXPECT_FALSE(f.up(1));
    EXPECT_TRUE(f.down(2, 2));
    EXPECT_TRUE(f.up(2));
}

} // namespace ml
