#pragma once

#include "game/runtime/ads.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/audio.hpp"
#include "game/runtime/canvas.hpp"
#include "game/runtime/ini_store.hpp"
#include "game/runtime/kind_registry.hpp"
#include "game/runtime/links.hpp"
#include "game/runtime/object.hpp"
#include "game/runtime/process.hpp"
#include "game/runtime/text_prompt.hpp"
#include "game/runtime/voice.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ml {

// What a back-end provides to the game.
struct services {
    canvas& draw;
    audio& sound;
    ini_store& ini;
    text_prompt& prompt;
    links& link;
    ads& ad;
    process& proc;
    const asset_catalog& assets;
    voice& speech;
};

struct placed_object {
    std::string kind;
    double x = 0;
    double y = 0;
};

struct scene_def {
    std::string name;
    std::string backdrop; // sprite drawn under everything, may be empty
    std::vector<placed_object> objects;
};

struct input_event {
    enum class type { press, release, key, wheel, answer };
    type kind = type::press;
    double x = 0;
    double y = 0;
    int code = 0;
    std::string text; // the prompt's answer

    static input_event press(double x, double y) { return {type::press, x, y, 0, {}}; }
    static input_event release(double x, double y) { return {type::release, x, y, 0, {}}; }
    static input_event key(int code) { return {type::key, 0, 0, code, {}}; }
    // Wheel steps: positive away from the player (up), negative towards.
    static input_event wheel(int steps) { return {type::wheel, 0, 0, steps, {}}; }
    // What the text prompt returned: the world makes it from text_prompt::take_answer().
    static input_event answer(std::string text) { return {type::answer, 0, 0, 0, std::move(text)}; }
};

// What a game keeps beside its objects for every handler to reach (its record,
// its settings). The world owns it for its whole life, restarts included; the
// runtime never looks inside.
class world_context {
public:
    virtual ~world_context() = default;
};

// A press on an object is also a press anywhere; which handler runs first is
// the platform's choice, and the game must come out the same either way.
enum class press_order { objects_first, anywhere_first };

// The running game: the objects of the current scene (and the persistent
// ones), the tick, scene changes and restarts.
class world {
public:
    world(services s, kind_registry kinds, std::vector<scene_def> scenes);
    ~world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // Enters the first scene; call once before the first tick.
    void start();
    // Draws the state as it stands, outside any tick: a window's first frame, shown
    // before the first tick is due. The current font is left as it was.
    void draw_now();

    // One tick: expired timers, then the events in order (and the prompt's
    // answer, once it has one), then per-tick updates, then additions, removals
    // and a scene change take effect, then drawing.
    void tick(const std::vector<input_event>& events = {});

    // Creates an object of a registered kind; its on_create runs now, it joins
    // the tick at the end of this one. An unknown kind is a bug (asserted; null without asserts).
    object* create(std::string_view kind, double x, double y);
    void remove(object& o);
    // Removes every object of kind k, children of k included.
    void remove_kind(std::string_view k);
    object* find_first(std::string_view k) const;
    std::size_t count(std::string_view k) const;
    // The press area of the first live object of kind k (a driver's or a test's `tap KIND` aims at its centre).
    std::optional<area> area_of(std::string_view k) const;
    template <class T> T* find_first_of() const
    {
        for (const auto* list : {&m_objects, &m_added}) {
            for (const auto& o : *list) {
                if (!o->is_removed()) {
                    if (auto* t = dynamic_cast<T*>(o.get())) {
                        return t;
                    }
                }
            }
        }
        return nullptr;
    }
    // Live objects in drawing order (pending additions last).
    std::vector<const object*> objects() const;

    // What a back-end should keep drawable: the backdrop, the live objects'
    // sprites and what they draw now or expect to draw soon, each image once.
    std::vector<sprite_image> sprites_ahead() const;
    // What a scene shows on entry: its backdrop and the sprites named after its
    // objects' kinds (spr_KIND, the game's naming), those that exist.
    std::vector<std::string> scene_sprites(std::string_view scene) const;

    // Takes effect at the end of the tick; the last request wins. The scene must exist (asserted).
    void goto_scene(std::string_view name);
    bool has_scene(std::string_view name) const;
    // Enters a scene at once, outside any tick (for the driver and tests).
    void jump_to_scene(std::string_view name);
    const std::string& scene() const { return m_scene; }
    const std::vector<scene_def>& scenes() const { return m_scenes; }

    // A fresh world from the first scene, persistent objects included, at the end of the tick.
    void restart();
    // Ends the game at the end of the tick.
    void end();
    bool is_ended() const { return m_ended; }

    void set_backdrop(std::string sprite_name) { m_backdrop = std::move(sprite_name); }
    const std::string& backdrop() const { return m_backdrop; }
    // The font that texts drawn from now on use; "" before any is set.
    void set_font(std::string font) { m_font = std::move(font); }
    const std::string& font() const { return m_font; }

    // Set once by the game's wiring, before start().
    void set_context(std::unique_ptr<world_context> c) { m_context = std::move(c); }
    world_context* context() const { return m_context.get(); }

    std::uint64_t ticks() const { return m_ticks; }

    // How many of the coming ticks, with no input, can change nothing but the
    // clock: no object has a per-tick update or a moving image, and no timer
    // runs out. 0: the next tick may change something. quiet_forever: none ever will.
    static constexpr std::uint64_t quiet_forever = UINT64_MAX;
    std::uint64_t quiet_ticks() const;
    // Takes n quiet ticks (n <= quiet_ticks()) at once: the clock, the timers and
    // the sound clock move on exactly as n ticks without input would move them.
    // Nothing is drawn: the last frame is what those ticks would draw.
    void skip_quiet_ticks(std::uint64_t n);
    void set_press_order(press_order o) { m_press_order = o; }

    canvas& draw() { return m_services.draw; }
    audio& sound() { return m_services.sound; }
    ini_store& ini() { return m_services.ini; }
    // Opens the text prompt; its answer comes as an input (object::on_answer) at
    // the end of the input of this tick or a later one. One prompt at a time.
    void ask(std::string_view message, std::string_view filled);
    bool is_asking() const { return m_asking; }
    links& link() { return m_services.link; }
    ads& ad() { return m_services.ad; }
    const asset_catalog& assets() const { return m_services.assets; }
    voice& speech() { return m_services.speech; }

    // Where the press or release being handled landed, in scene pixels.
    double pointer_x() const { return m_pointer_x; }
    double pointer_y() const { return m_pointer_y; }

private:
    void enter_scene(const std::string& name);
    void flush();
    void draw_frame();
    void handle(const input_event& e);
    void deliver(object& o, const input_event& e);
    template <class F> void each_live(F f);
    // The live modal object, if any: input and time then belong to it alone.
    object* modal() const;

    services m_services;
    std::unique_ptr<world_context> m_context;
    kind_registry m_kinds;
    std::vector<scene_def> m_scenes;
    std::vector<std::unique_ptr<object>> m_objects;
    std::vector<std::unique_ptr<object>> m_added;
    std::string m_scene;
    std::string m_next_scene;
    std::string m_backdrop;
    std::string m_font;
    bool m_restart = false;
    bool m_ended = false;
    bool m_asking = false;
    std::uint64_t m_ticks = 0;
    press_order m_press_order = press_order::objects_first;
    double m_pointer_x = 0;
    double m_pointer_y = 0;
};

// Builds the game's world on a back-end's services and starts it; a back-end
// calls it once, and the game's wiring lives in one place.
using world_maker = std::function<std::unique_ptr<world>(const services&)>;

} // namespace ml
