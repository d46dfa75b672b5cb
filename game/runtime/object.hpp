#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ml {

// One image of a sprite, as a back-end rasterizes it: a look or an animation's frame.
struct sprite_image {
    std::string name;
    int image = 0;
    sprite_image(std::string sprite, int index = 0) : name(std::move(sprite)), image(index) {}
    bool operator==(const sprite_image&) const = default;
};

class world;
class canvas;

struct area {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};

// The base of every object kind. A kind overrides only the handlers it needs;
// each handler runs to completion. Handlers may create and remove objects and
// change scene: additions and removals take effect at the end of the tick.
class object {
public:
    static constexpr int timer_count = 4;

    virtual ~object() = default;

    // Once, when the object is created (placed with its scene, or created by another object).
    virtual void on_create(world&) {}
    // Every tick, after timers and input. A kind without one can rest: while
    // nothing else moves, the back-end may skip its quiet ticks in one step.
    virtual void on_tick(world&) { m_rests = true; }
    // Every tick, last. Draws through the canvas; changes nothing but the current font
    // (and the title card's rounding of the player's look, which belongs to its drawing),
    // and reads neither the clock nor the timers: quiet ticks are skipped undrawn.
    virtual void on_draw(world& w, canvas& c);
    // A press whose point lies in this object's area.
    virtual void on_press(world&) {}
    // Every press, wherever it lands.
    virtual void on_press_anywhere(world&) {}
    // Every release, wherever it lands.
    virtual void on_release_anywhere(world&) {}
    // Every key press, by code.
    virtual void on_key(world&, int /*code*/) {}
    // Every turn of the mouse wheel: steps away from the player are positive.
    virtual void on_wheel(world&, int /*steps*/) {}
    // The text prompt answered (world::ask), after the tick's other input.
    virtual void on_answer(world&, const std::string& /*text*/) {}
    // A countdown timer of this object reached zero (first thing in the tick).
    virtual void on_timer(world&, int /*index*/) {}

    // A modal object (a panel over the scene) takes every input while it lives;
    // the others get none, and their timers and per-tick updates stand still.
    virtual bool is_modal() const { return false; }

    // Sprites this object draws now or will likely draw soon (what the next taps
    // or the next scene show), so that a back-end can rasterize them ahead and let go of the rest.
    virtual void sprites_ahead(const world&, std::vector<sprite_image>&) const {}

    // The area a press must land in; by default the current image's box.
    virtual std::optional<area> press_area(const world& w) const;

    const std::string& kind() const { return m_kind; }
    // True for the object's own kind and for its parent kind.
    bool is_kind(std::string_view k) const { return m_kind == k || (!m_parent.empty() && m_parent == k); }
    bool is_removed() const { return m_removed; }

    // Countdown timers in ticks; 0 or less leaves a timer idle.
    void set_timer(int index, int ticks) { m_timers.at(static_cast<std::size_t>(index)) = ticks; }
    int timer(int index) const { return m_timers.at(static_cast<std::size_t>(index)); }

    // Display values.
    double x = 0;
    double y = 0;
    double opacity = 1;
    double scale_x = 1;
    double scale_y = 1;
    std::string sprite;
    double image = 0;       // image number; drawing takes its whole part
    double image_speed = 0; // images per tick
    int depth = 0;          // larger depths are drawn first (further back); read when the object joins

    int image_number(const world& w) const;
    // True once the world has seen that this kind has no per-tick update and the image stands still.
    bool rests() const { return m_rests && image_speed == 0; }

protected:
    // For a kind whose per-tick update has nothing to do until something of its
    // own changes: while it rests its on_tick may be skipped with the quiet ticks.
    void set_resting(bool resting) { m_rests = resting; }

private:
    friend class world;
    std::string m_kind;
    std::string m_parent;
    bool m_removed = false;
    bool m_rests = false; // set by the base on_tick (the kind has none of its own), or by set_resting
    std::array<int, timer_count> m_timers{};
};

} // namespace ml
