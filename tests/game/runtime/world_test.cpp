/*
 * Pins down the order in which a world runs its objects' handlers and the moment at which changes
 * made inside a handler count. Most tests use probes that write to one shared log, drive the world
 * with `tick` and a list of input events, and compare the log or the object counts. The last test
 * uses counting listeners to show how a modal object holds back input, updates and timers from the
 * rest. Two more expect the process to die when the world is misused.
 */
#include "game/runtime/world.hpp"

#include "platform/headless/headless_backend.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ml {
namespace {

using test::bare_world;

// A kind that writes down every handler it runs, as "name:handler".
struct probe : object {
    // The log is held by reference, so all probes of one world write into the same vector and the
    // order between objects can be read from it.
    probe(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void note(const std::string& what) { m_log.push_back(m_name + ":" + what); }
    void on_create(world&) override { note("create"); }
    void on_tick(world&) override { note("tick"); }
    void on_draw(world&, canvas&) override { note("draw"); }
    void on_press_anywhere(world& w) override
    {
        // The entry is written before the hook runs, so anything the hook causes, such as
        // `c:create`, comes after it in the log.
        note("press");
        if (on_press) {
            on_press(w, *this);
        }
    }
    void on_release_anywhere(world&) override { note("release"); }
    void on_key(world&, int code) override { note("key " + std::to_string(code)); }
    void on_timer(world&, int index) override { note("timer " + std::to_string(index)); }
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    // Empty unless a test sets it, and it belongs to one object. A probe made afresh therefore has
    // none, which the restart test uses.
    std::function<void(world&, probe&)> on_press;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Two scenes of probes: "first" (a persistent keeper and a plain a) and "second" (b).
struct probe_world : bare_world {
    std::vector<std::string> log;
    probe_world()
    {
        kind_registry k;
        for (const char* name : {"a", "b", "c"}) {
            // `name` points at a string literal, so the copy in the factory stays valid after the
            // loop. The factory also keeps `this`, so the `probe_world` has to stay where it was
            // built.
            k.add(name, "", [this, name] { return std::make_unique<probe>(log, name); });
        }
        k.add("child", "a", [this] { return std::make_unique<probe>(log, "child"); });
        // The final `true` makes the kind persistent: its object is carried over a scene change.
        k.add("keeper", "", [this] { return std::make_unique<probe>(log, "keeper"); }, true);
        start(std::move(k), {{"first", "", {{"keeper", 0, 0}, {"a", 1, 1}}}, {"second", "", {{"b", 2, 2}}}});
        // Drops what was logged during the start, so each test sees only what it sets off itself.
        log.clear();
    }
    // The object has to be there and be a probe: the result of the search is dereferenced and cast
    // unchecked.
    probe& first(std::string_view kind) { return static_cast<probe&>(*w->find_first(kind)); }
};

TEST(world, one_tick_runs_timers_then_the_events_in_order_then_ticks_then_drawing)
{
    probe_world p;
    p.first("a").set_timer(2, 1);
    p.w->tick({input_event::key(90), input_event::press(5, 5), input_event::release(5, 5)});
    // The keeper comes before `a` because the scene lists it first. Each event goes round all
    // objects before the next event starts, so both presses come before either release.
    const std::vector<std::string> expected{
        "a:timer 2",   "keeper:key 90", "a:key 90",  "keeper:press", "a:press",
        "keeper:release", "a:release",  "keeper:tick", "a:tick",     "keeper:draw", "a:draw",
    };
    EXPECT_EQ(p.log, expected);
}

TEST(world, a_timer_counts_whole_ticks_and_fires_once)
{
    probe_world p;
    p.first("a").set_timer(0, 3);
    std::vector<std::uint64_t> fired;
    // Six ticks are twice the delay of three, so a timer that started itself again would show up
    // as a second entry.
    for (int i = 0; i < 6; ++i) {
        p.log.clear();
        p.w->tick();
        if (std::find(p.log.begin(), p.log.end(), "a:timer 0") != p.log.end()) {
            fired.push_back(p.w->ticks());
        }
    }
    EXPECT_EQ(fired, std::vector<std::uint64_t>{3});
    EXPECT_EQ(p.first("a").timer(0), 0);
}

TEST(world, removal_and_creation_in_a_handler_take_effect_at_the_end_of_the_tick)
{
    probe_world p;
    p.first("keeper").on_press = [](world& w, probe&) {
        w.remove(*w.find_first("a"));
        w.create("c", 0, 0);
    };
    p.w->tick({input_event::press(0, 0)});
    // a is marked at once and gets no more handlers; c is made now and joins after the tick.
    const std::vector<std::string> expected{"keeper:press", "c:create", "keeper:tick", "keeper:draw", "c:draw"};
    EXPECT_EQ(p.log, expected);
    EXPECT_EQ(p.w->count("a"), 0u);
    EXPECT_EQ(p.w->count("c"), 1u);
    p.log.clear();
    p.w->tick();
    // In the first tick `c` joined after the updates but before the drawing, so it was drawn
    // without a `tick`. From now on it gets both.
    EXPECT_EQ(p.log, (std::vector<std::string>{"keeper:tick", "c:tick", "keeper:draw", "c:draw"}));
}

TEST(world, a_parent_kind_names_its_children_too)
{
    probe_world p;
    p.w->create("child", 0, 0);
    p.w->tick();
    EXPECT_EQ(p.w->count("a"), 2u);
    EXPECT_EQ(p.w->count("child"), 1u);
    p.w->remove_kind("child");
    // The count drops at once, with no tick in between.
    EXPECT_EQ(p.w->count("a"), 1u) << "removing the child kind leaves the parent's own";
    p.w->create("child", 0, 0);
    // The new child has not been through a tick yet, so removing by the parent's kind has to reach
    // objects that are still waiting to join.
    p.w->remove_kind("a");
    p.w->tick();
    EXPECT_EQ(p.w->count("a"), 0u);
    EXPECT_EQ(p.w->count("child"), 0u);
}

TEST(world, a_scene_change_waits_for_the_end_of_the_tick_and_keeps_persistent_objects)
{
    probe_world p;
    probe* keeper = &p.first("keeper");
    keeper->on_press = [](world& w, probe&) {
        w.goto_scene("first");
        w.goto_scene("second"); // the last request wins
        // Inside the handler the old scene is still current, whatever has been requested.
        EXPECT_EQ(w.scene(), "first");
    };
    p.w->tick({input_event::press(0, 0)});
    EXPECT_EQ(p.w->scene(), "second");
    EXPECT_EQ(p.w->count("a"), 0u);
    EXPECT_EQ(p.w->count("b"), 1u);
    EXPECT_EQ(&p.first("keeper"), keeper) << "the persistent object is the same one";
    EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "b:create"), 1);
    EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "keeper:create"), 0);
}

TEST(world, a_restart_makes_everything_afresh_from_the_first_scene)
{
    probe_world p;
    // The restart is asked for from the second scene, so going back to the current scene instead
    // of the first would be noticed.
    p.w->goto_scene("second");
    p.w->tick();
    p.log.clear();
    p.first("keeper").on_press = [](world& w, probe&) { w.restart(); };
    p.w->tick({input_event::press(0, 0)});
    EXPECT_EQ(p.w->scene(), "first");
    EXPECT_EQ(p.w->count("b"), 0u);
    EXPECT_EQ(p.w->count("a"), 1u);
    EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "keeper:create"), 1) << "the persistent object too";
    // Comparing addresses would prove little, as a new object may get the memory of the old one;
    // the missing hook tells them apart.
    EXPECT_FALSE(p.first("keeper").on_press) << "a new keeper, not the old one";
    EXPECT_EQ(p.backend.proc.requests, std::vector<std::string>{"restart"});
}

TEST(world, refuses_to_exist_without_a_scene)
{
    // An invariant, not bad input: the build the tests run in keeps asserts on to guard it.
    bare_world b;
    // The statement runs in a child process, and the pattern has to match what that process prints
    // as it dies, here the text of the failed assert.
    EXPECT_DEATH(world(b.backend.make_services(), kind_registry{}, {}), "m_scenes");
}

TEST(world, going_to_a_scene_that_does_not_exist_is_a_bug_not_a_quiet_no_op)
{
    bare_world b;
    world& w = b.start(kind_registry{}, {{"first", "", {}}});
    EXPECT_DEATH(w.goto_scene("frist"), "no such scene");
    EXPECT_DEATH(w.create("ghost", 0, 0), "no such kind");
}

// Counts what reaches it: input, per-tick updates and its timer.
struct listener : object {
    int presses = 0, releases = 0, keys = 0, wheels = 0, ticks = 0, timers = 0;
    void on_create(world&) override { set_timer(0, 5); }
    void on_press_anywhere(world&) override { ++presses; }
    void on_release_anywhere(world&) override { ++releases; }
    void on_key(world&, int) override { ++keys; }
    void on_wheel(world&, int) override { ++wheels; }
    void on_tick(world&) override { ++ticks; }
    void on_timer(world&, int) override { ++timers; }
};

// Also a `listener`, so it counts in the same way and a search by that type could match it. The
// test therefore looks up the object below before the panel exists.
struct modal_listener final : listener {
    bool is_modal() const override { return true; }
    void on_key(world& w, int code) override
    {
        // Counts the key before the removal, so the closing key is included in the panel's own
        // total.
        listener::on_key(w, code);
        if (code == 'Q') {
            w.remove(*this);
        }
    }
};

TEST(world, a_modal_object_takes_every_input_and_stops_the_others_clocks_until_it_goes)
{
    bare_world b;
    kind_registry kinds;
    kinds.add<listener>("listener");
    kinds.add<modal_listener>("panel");
    world& w = b.start(std::move(kinds), {{"first", "", {{"listener", 0, 0}}}});
    auto* below = w.find_first_of<listener>();
    // One tick without the panel takes the timer from 5 to 4, the value it has to keep while the
    // panel is up.
    w.tick({input_event::key('A')});
    ASSERT_EQ(below->keys, 1);
    ASSERT_EQ(below->ticks, 1);

    w.create("panel", 0, 0);
    auto* panel = dynamic_cast<modal_listener*>(w.find_first("panel"));
    const std::vector<input_event> all = {input_event::press(1, 1), input_event::release(1, 1), input_event::key('A'),
                                          input_event::wheel(2)};
    // Twenty ticks are far more than the four left on the timer, so a clock that still ran would
    // have fired.
    for (int i = 0; i < 20; ++i) {
        w.tick(all);
    }
    EXPECT_EQ(below->presses + below->releases + below->wheels, 0);
    EXPECT_EQ(below->keys, 1);
    EXPECT_EQ(below->ticks, 1);
    EXPECT_EQ(below->timers, 0) << "its timer stands still";
    EXPECT_EQ(below->timer(0), 4);
    EXPECT_EQ(panel->presses, 20);
    EXPECT_EQ(panel->releases, 20);
    EXPECT_EQ(panel->keys, 20);
    EXPECT_EQ(panel->wheels, 20);

    // The closing key goes to the panel; what follows it in the same tick reaches the scene again.
    w.tick({input_event::key('Q'), input_event::key('B')});
    EXPECT_EQ(w.find_first("panel"), nullptr);
    EXPECT_EQ(below->keys, 2);
    EXPECT_EQ(below->ticks, 2);
    // Timers run before input, so the closing tick still found the panel in place and left the
    // timer at 4. These four ticks bring it to zero.
    w.tick();
    w.tick();
    w.tick();
    w.tick();
    EXPECT_EQ(below->timers, 1) << "the timer runs on from where it stood";
}

} // namespace
} // namespace ml
