/*
 * Checks that jumping over ticks in which nothing can change gives the same result as running them
 * one by one. quiet_ticks() says how many such ticks lie ahead, skip_quiet_ticks() takes a number
 * of them in one step, and tick() runs one in full. The later tests drive two worlds to the same
 * end, one stepped and one skipping, and compare timers, state and frames. The count must be asked
 * for again after each step, and 0 means that the next tick has to be run.
 */
#include "game/runtime/world.hpp"

#include "platform/headless/headless_backend.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <map>

namespace ml {

namespace {

struct still final : object {};

struct mover final : object {
    // It changes its position on every tick, so a world in which it is running has no quiet ticks.
    void on_tick(world&) override { x += 1; }
};

// A panel over the scene: while it lives, the others' clocks stand still.
struct panel final : object {
    bool is_modal() const override { return true; }
};

struct spinner final : object {
    // A running animation is enough to keep a world from being quiet, even with no on_tick of its
    // own.
    void on_create(world&) override { image_speed = 0.25; }
};

// Fires at 30 ticks and again 12 ticks later, counting what it heard.
struct timed final : object {
    void on_create(world&) override { set_timer(1, 30); }
    void on_timer(world& w, int index) override
    {
        fired.push_back(w.ticks());
        // The timer is set again only after the first firing. After the second it stays off, and
        // the world can be quiet for good.
        if (fired.size() == 1) {
            set_timer(index, 12);
        }
    }
    std::vector<std::uint64_t> fired;
};

// One scene holding one object of each kind named.
struct tiny_world : test::bare_world {
    explicit tiny_world(const std::vector<std::string>& kinds)
    {
        kind_registry registry;
        registry.add<still>("still");
        registry.add<mover>("mover");
        registry.add<spinner>("spinner");
        registry.add<timed>("timed");
        registry.add<panel>("panel");
        scene_def s{"only", "", {}};
        for (const auto& k : kinds) {
            s.objects.push_back({k, 0, 0});
        }
        start(std::move(registry), {s});
    }
};

} // namespace

TEST(quiet_ticks, count_until_a_timer_runs_out_and_none_while_anything_moves)
{
    // The last row holds a mover and a timer and still counts as quiet forever, because the panel
    // is modal and stops the clocks of both.
    const struct {
        std::vector<std::string> kinds;
        std::uint64_t after_one_tick;
    } cases[] = {
        {{}, world::quiet_forever},
        {{"still"}, world::quiet_forever},
        {{"still", "timed"}, 28}, // the timer stands at 29: it runs out on the 29th tick from now
        {{"still", "mover"}, 0},
        {{"spinner"}, 0},
        {{"timed", "mover"}, 0},
        {{"panel", "mover", "timed"}, world::quiet_forever},
    };
    for (const auto& c : cases) {
        tiny_world t(c.kinds);
        EXPECT_EQ(t.w->quiet_ticks(), c.kinds.empty() ? world::quiet_forever : 0)
            << "an object not yet ticked may have a per-tick update";
        t.w->tick();
        EXPECT_EQ(t.w->quiet_ticks(), c.after_one_tick) << c.kinds.size() << " kinds";
    }
}

TEST(quiet_ticks, skipping_them_keeps_the_clock_and_the_timers_tick_for_tick)
{
    tiny_world stepped({"still", "timed"});
    tiny_world skipping({"still", "timed"});
    for (int i = 0; i < 60; ++i) {
        stepped.w->tick();
    }
    int real_ticks = 0;
    while (skipping.w->ticks() < 60) {
        // The count is cut to what is left of the 60 ticks. After the last firing it is
        // quiet_forever, and skipping that much would run far past the end.
        const std::uint64_t q = std::min<std::uint64_t>(skipping.w->quiet_ticks(), 60 - skipping.w->ticks());
        if (q > 0) {
            skipping.w->skip_quiet_ticks(q);
        } else {
            skipping.w->tick();
            ++real_ticks;
        }
    }
    const auto fired = [](tiny_world& t) { return t.w->find_first_of<timed>()->fired; };
    EXPECT_EQ(fired(stepped), (std::vector<std::uint64_t>{30, 42}));
    EXPECT_EQ(fired(skipping), fired(stepped));
    EXPECT_EQ(skipping.w->find_first_of<timed>()->timer(1), stepped.w->find_first_of<timed>()->timer(1));
    // Three ticks do the work: the 1st, then a skip of 28 to reach the 30th, then a skip of 11 to
    // reach the 42nd. The last 18 go in one step.
    EXPECT_LE(real_ticks, 4) << "only the first tick and the ticks that fire need running";
}

// The desktop loop takes quiet ticks in one step; a whole run from the splash
// into a chapter, its choices and replies, must come out the same either way.
TEST(quiet_ticks, a_game_skipping_quiet_ticks_plays_the_same_as_one_stepping_every_tick)
{
    test::game_session stepped;
    test::game_session skipping;
    for (auto* g : {&stepped, &skipping}) {
        g->save("current_chapter = 5");
    }
    // A tap every 47 ticks: the splash, the title, Continue, then lines and choices.
    const auto tap_for = [](test::game_session& g) {
        // The tap is chosen from what the session shows at that moment, so both runs use one rule,
        // and a difference between them would lead to different taps.
        if (g.w().scene() == "myroom_mainmenu") {
            g.tap("button_continue");
        } else if (g.w().find_first("button_choice_b") != nullptr) {
            g.tap("button_choice_b");
        } else {
            g.tap_anywhere();
        }
    };
    constexpr std::uint64_t period = 47;
    constexpr std::uint64_t end = 47 * 120;
    std::vector<std::string> seen_stepping;
    while (stepped.w().ticks() < end && !stepped.w().is_ended()) {
        // The tap itself moves the clock on, so it is made one tick early: at 46 it becomes tick
        // 47. If it did not, this loop would stay where it is.
        if ((stepped.w().ticks() + 1) % period == 0) {
            tap_for(stepped);
            seen_stepping.push_back(stepped.run("state") + stepped.run("frame"));
        } else {
            stepped.tick();
        }
    }
    std::vector<std::string> seen_skipping;
    std::uint64_t skipped = 0;
    while (skipping.w().ticks() < end && !skipping.w().is_ended()) {
        // At tick 50 the next tap is (50 / 47 + 1) * 47 = 94, so at most 94 - 1 - 50 = 43 ticks
        // are skipped, which stops at 93, where the tap is due. The next tap is later than the
        // present tick, so the unsigned subtraction cannot wrap.
        const std::uint64_t next_tap = (skipping.w().ticks() / period + 1) * period;
        const std::uint64_t q = std::min(skipping.w().quiet_ticks(), next_tap - 1 - skipping.w().ticks());
        if (q > 0) {
            skipping.w().skip_quiet_ticks(q);
            skipped += q;
        } else if ((skipping.w().ticks() + 1) % period == 0) {
            tap_for(skipping);
            seen_skipping.push_back(skipping.run("state") + skipping.run("frame"));
        } else {
            skipping.tick();
        }
    }
    // Two runs stuck on the menu would also match each other, so this makes sure that the taps led
    // somewhere.
    EXPECT_NE(stepped.w().scene(), "myroom_mainmenu") << "the run reached a chapter";
    // Asserted first because the loop indexes both lists by the length of one.
    ASSERT_EQ(seen_skipping.size(), seen_stepping.size());
    for (std::size_t i = 0; i < seen_stepping.size(); ++i) {
        ASSERT_EQ(seen_skipping[i], seen_stepping[i]) << "tap " << i;
    }
    EXPECT_EQ(skipping.all_heard(), stepped.all_heard());
    EXPECT_EQ(skipping.w().ticks(), stepped.w().ticks());
    // Without this the test would also pass if quiet_ticks() gave 0 every time and both runs
    // simply stepped.
    EXPECT_GT(skipped, end / 2) << "a chapter's lines stand still most of the time";
}

} // namespace ml
