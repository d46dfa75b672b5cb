/*
 * Runs a scene's objects tick by tick: timers, input, updates, then pending changes and drawing.
 * New objects wait in m_added and removed ones are only marked, so pointers and the walk over
 * m_objects hold while handlers run. Scene changes and restarts are likewise only noted; flush
 * then carries everything out and sorts by depth. A live modal object keeps input, timers and
 * updates to itself, while the others are still drawn. Lookups search m_objects before m_added and
 * pass over marked objects.
 */
#include "game/runtime/world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ml {

void object::on_draw(world& w, canvas& c)
{
    if (!sprite.empty()) {
        c.sprite(sprite, image_number(w), x, y, opacity, scale_x, scale_y);
    }
}

int object::image_number(const world& w) const
{
    const int n = w.assets().image_count(sprite);
    if (n <= 0) {
        return 0;
    }
    const double whole = std::floor(image);
    // NaN and infinity stop here, since casting the NaN that fmod makes of them is undefined.
    if (!std::isfinite(whole)) {
        return 0;
    }
    const auto k = static_cast<long long>(std::fmod(whole, static_cast<double>(n)));
    return static_cast<int>(k < 0 ? k + n : k);
}

std::optional<area> object::press_area(const world& w) const
{
    const sprite_asset* s = w.assets().sprite(sprite);
    if (s == nullptr) {
        return std::nullopt;
    }
    const double l = x - s->origin_x * scale_x;
    const double t = y - s->origin_y * scale_y;
    const double r = l + s->width * scale_x;
    const double b = t + s->height * scale_y;
    // A negative scale swaps the edges: x 100, origin 10, width 40 and scale -1 give l 110 and r
    // 70, which min and max put back in order.
    return area{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

world::world(services s, kind_registry kinds, std::vector<scene_def> scenes)
    : m_services(s), m_kinds(std::move(kinds)), m_scenes(std::move(scenes))
{
    assert(!m_scenes.empty());
}

world::~world() = default;

void world::start()
{
    enter_scene(m_scenes.front().name);
    flush();
}

void world::draw_now()
{
    // Draw handlers get a world they may change, set_font included, so the font is put back
    // afterwards.
    const std::string font = m_font;
    draw_frame();
    m_font = font;
}

bool world::has_scene(std::string_view name) const
{
    return std::any_of(m_scenes.begin(), m_scenes.end(), [&](const scene_def& s) { return s.name == name; });
}

// Flushes at once, so no handler may call it: that would rebuild m_objects in the middle of
// each_live's walk.
void world::jump_to_scene(std::string_view name)
{
    assert(has_scene(name) && "jump_to_scene: no such scene");
    enter_scene(std::string(name));
    flush();
}

// While an object of a persistent kind is live, it is returned as it stands: x and y are ignored
// and on_create does not run again.
object* world::create(std::string_view kind, double x, double y)
{
    const kind_registry::kind_info* info = m_kinds.find(kind);
    assert(info != nullptr && "create: no such kind");
    if (info == nullptr) {
        return nullptr;
    }
    if (info->persistent && find_first(kind) != nullptr) {
        return find_first(kind);
    }
    std::unique_ptr<object> o = info->make();
    o->m_kind = std::string(kind);
    o->m_parent = info->parent;
    o->x = x;
    o->y = y;
    object* raw = o.get();
    // Listed before on_create runs, so lookups made by that handler already include the new
    // object.
    m_added.push_back(std::move(o));
    raw->on_create(*this);
    return raw;
}

// The memory stays until flush, so an object may remove itself from inside its own handler.
void world::remove(object& o)
{
    o.m_removed = true;
}

void world::remove_kind(std::string_view k)
{
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            if (o->is_kind(k)) {
                o->m_removed = true;
            }
        }
    }
}

object* world::find_first(std::string_view k) const
{
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            if (!o->is_removed() && o->is_kind(k)) {
                return o.get();
            }
        }
    }
    return nullptr;
}

std::size_t world::count(std::string_view k) const
{
    std::size_t n = 0;
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            n += (!o->is_removed() && o->is_kind(k)) ? 1 : 0;
        }
    }
    return n;
}

std::vector<const object*> world::objects() const
{
    std::vector<const object*> out;
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            if (!o->is_removed()) {
                out.push_back(o.get());
            }
        }
    }
    return out;
}

std::vector<sprite_image> world::sprites_ahead() const
{
    std::vector<sprite_image> out;
    if (!m_backdrop.empty()) {
        out.push_back(m_backdrop);
    }
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            if (!o->is_removed()) {
                if (!o->sprite.empty()) {
                    out.push_back(o->sprite);
                }
                o->sprites_ahead(*this, out);
            }
        }
    }
    // Keep the first mention: the order is the order of need.
    std::vector<sprite_image> once;
    for (sprite_image& s : out) {
        if (std::find(once.begin(), once.end(), s) == once.end()) {
            once.push_back(std::move(s));
        }
    }
    return once;
}

std::vector<std::string> world::scene_sprites(std::string_view scene) const
{
    std::vector<std::string> out;
    const auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const scene_def& s) { return s.name == scene; });
    if (it == m_scenes.end()) {
        return out;
    }
    if (!it->backdrop.empty()) {
        out.push_back(it->backdrop);
    }
    // A kind "title" gives "spr_title". A kind placed twice is listed twice, unlike in
    // sprites_ahead.
    for (const placed_object& p : it->objects) {
        std::string name = "spr_" + p.kind;
        if (assets().sprite(name) != nullptr) {
            out.push_back(std::move(name));
        }
    }
    return out;
}

void world::goto_scene(std::string_view name)
{
    // Names in code are checked at start and script names at load: an unknown one is a bug.
    assert(has_scene(name) && "goto_scene: no such scene");
    m_next_scene = std::string(name);
}

// Only the first live match is asked: if it has no area, the result is empty even when a later one
// has.
std::optional<area> world::area_of(std::string_view k) const
{
    const object* o = find_first(k);
    return o != nullptr ? o->press_area(*this) : std::nullopt;
}

void world::restart()
{
    m_restart = true;
    m_services.proc.restart();
}

// The current tick still runs to its end, drawing included; m_ended stops those after it.
void world::end()
{
    m_ended = true;
    m_services.proc.end();
}

// The mark is checked at each visit, so an object removed by an earlier handler in the same walk
// is passed over.
template <class F> void world::each_live(F f)
{
    // Index loop: handlers only append to m_added, never to m_objects.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        object& o = *m_objects[i];
        if (!o.is_removed()) {
            f(o);
        }
    }
}

// Looks in m_added too, so a panel opened by one event already receives the next event of the same
// tick.
object* world::modal() const
{
    for (const auto* list : {&m_objects, &m_added}) {
        for (const auto& o : *list) {
            if (!o->is_removed() && o->is_modal()) {
                return o.get();
            }
        }
    }
    return nullptr;
}

void world::deliver(object& o, const input_event& e)
{
    switch (e.kind) {
    case input_event::type::press: {
        const auto a = o.press_area(*this);
        if (a && a->contains(e.x, e.y)) {
            o.on_press(*this);
        }
        o.on_press_anywhere(*this);
        break;
    }
    case input_event::type::release: o.on_release_anywhere(*this); break;
    case input_event::type::key: o.on_key(*this, e.code); break;
    case input_event::type::wheel: o.on_wheel(*this, e.code); break;
    case input_event::type::answer: o.on_answer(*this, e.text); break;
    }
}

void world::ask(std::string_view message, std::string_view filled)
{
    if (m_asking) {
        return; // one prompt at a time: its answer goes to whoever holds the screen
    }
    m_asking = true;
    m_services.prompt.open(message, filled);
}

void world::handle(const input_event& e)
{
    if (e.kind == input_event::type::press || e.kind == input_event::type::release) {
        m_pointer_x = e.x;
        m_pointer_y = e.y;
    }
    // A panel over the scene keeps the scene exactly as it was: nothing below it hears this.
    if (object* m = modal()) {
        deliver(*m, e);
        return;
    }
    switch (e.kind) {
    case input_event::type::press: {
        // The two halves of a press are separate full walks, not mixed object by object.
        // Overlapping objects are all pressed, not just the top one.
        auto on_objects = [&] {
            each_live([&](object& o) {
                const auto a = o.press_area(*this);
                if (a && a->contains(e.x, e.y)) {
                    o.on_press(*this);
                }
            });
        };
        auto anywhere = [&] { each_live([&](object& o) { o.on_press_anywhere(*this); }); };
        if (m_press_order == press_order::objects_first) {
            on_objects();
            anywhere();
        } else {
            anywhere();
            on_objects();
        }
        break;
    }
    case input_event::type::release: each_live([&](object& o) { o.on_release_anywhere(*this); }); break;
    case input_event::type::key: each_live([&](object& o) { o.on_key(*this, e.code); }); break;
    case input_event::type::wheel: each_live([&](object& o) { o.on_wheel(*this, e.code); }); break;
    case input_event::type::answer: each_live([&](object& o) { o.on_answer(*this, e.text); }); break;
    }
}

void world::tick(const std::vector<input_event>& events)
{
    if (m_ended) {
        return;
    }
    ++m_ticks;
    const object* held = modal();
    each_live([&](object& o) {
        if (held != nullptr && &o != held) {
            return;
        }
        for (int i = 0; i < object::timer_count; ++i) {
            int& t = o.m_timers[static_cast<std::size_t>(i)];
            // Zero means idle. A timer at 3 fires on the third tick and is already 0 then, so a
            // new value set by on_timer stands. The removed check covers an earlier timer having
            // removed this object.
            if (t > 0 && --t == 0 && !o.is_removed()) {
                o.on_timer(*this, i);
            }
        }
    });
    for (const input_event& e : events) {
        handle(e);
    }
    // Last of the input: a prompt opened by this tick's events may already have its answer.
    if (m_asking) {
        if (std::optional<std::string> a = m_services.prompt.take_answer()) {
            // Cleared before delivery, so on_answer can open another prompt.
            m_asking = false;
            handle(input_event::answer(std::move(*a)));
        }
    }
    // Looked up again, as events may have opened or closed a panel. One still in m_added stops the
    // others now but gets its first on_tick next tick.
    held = modal();
    each_live([&](object& o) {
        if (held != nullptr && &o != held) {
            return;
        }
        o.on_tick(*this);
        o.image += o.image_speed;
    });
    flush();
    draw_frame();
    m_services.sound.advance_tick();
}

std::uint64_t world::quiet_ticks() const
{
    if (m_ended || !m_added.empty() || m_restart || !m_next_scene.empty()) {
        return 0;
    }
    std::uint64_t quiet = quiet_forever;
    // Under a panel only the panel moves: the rest stands still by the tick's own rule.
    const object* held = modal();
    for (const auto& o : m_objects) {
        if (o->is_removed() || (held != nullptr && o.get() != held)) {
            continue;
        }
        if (!o->rests()) {
            return 0;
        }
        for (const int t : o->m_timers) {
            // A timer at t runs out on the t-th tick from now.
            if (t > 0) {
                // Timers at 5 and 12 give min(4, 11) = 4: four ticks pass and the fifth fires. A
                // timer at 1 gives 0.
                quiet = std::min(quiet, static_cast<std::uint64_t>(t - 1));
            }
        }
    }
    return quiet;
}

void world::skip_quiet_ticks(std::uint64_t n)
{
    assert(n <= quiet_ticks());
    if (n == 0) {
        return;
    }
    m_ticks += n;
    const object* held = modal();
    for (auto& o : m_objects) {
        if (held != nullptr && o.get() != held) {
            continue;
        }
        for (int& t : o->m_timers) {
            if (t > 0) {
                // As n is at most t - 1, a running timer stays at 1 or more: 5 less 4 is 1, and
                // the next tick fires it.
                t -= static_cast<int>(n);
            }
        }
    }
    // Stepped one by one, so the cost grows with n; a caller told quiet_forever has to choose a
    // smaller n.
    for (std::uint64_t i = 0; i < n; ++i) {
        m_services.sound.advance_tick();
    }
}

// Marks the old objects before creating the new, or the newcomers would be marked too. Callers
// flush afterwards to make the change real. An unknown name changes nothing.
void world::enter_scene(const std::string& name)
{
    const auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const scene_def& s) { return s.name == name; });
    if (it == m_scenes.end()) {
        return;
    }
    for (auto* list : {&m_objects, &m_added}) {
        for (auto& o : *list) {
            const kind_registry::kind_info* info = m_kinds.find(o->kind());
            if (info == nullptr || !info->persistent) {
                o->m_removed = true;
            }
        }
    }
    m_scene = it->name;
    m_backdrop = it->backdrop;
    // Copy: a creation handler may not change the table, but keep iteration independent of it.
    const std::vector<placed_object> placed = it->objects;
    for (const placed_object& p : placed) {
        // The game refuses at start a scene placing an unknown kind; a test's part of
        // the game (one chapter of ten) may leave some out.
        if (m_kinds.find(p.kind) != nullptr) {
            create(p.kind, p.x, p.y);
        }
    }
}

// A scene change takes two passes: the first enters the scene, the second erases the objects left
// behind and moves the new ones in. Each goto_scene called from an on_create adds a pass, and the
// guard bounds such a chain.
void world::flush()
{
    bool joined = false;
    // A scene change or restart may itself create objects; loop until settled.
    for (int guard = 0; guard < 8; ++guard) {
        std::erase_if(m_objects, [](const std::unique_ptr<object>& o) { return o->is_removed(); });
        for (auto& o : m_added) {
            if (!o->is_removed()) {
                m_objects.push_back(std::move(o));
                joined = true;
            }
        }
        m_added.clear();
        if (m_restart) {
            // A fresh world: nothing of the old one goes on, its music included.
            m_restart = false;
            m_next_scene.clear();
            // Persistent objects go too; otherwise create would hand the old ones back.
            m_objects.clear();
            m_font.clear();
            m_services.sound.stop_all();
            enter_scene(m_scenes.front().name);
            continue;
        }
        if (!m_next_scene.empty()) {
            // Taken into a local because an on_create may call goto_scene while enter_scene runs.
            // The clear is needed since a moved-from string may keep its text.
            const std::string next = std::move(m_next_scene);
            m_next_scene.clear();
            enter_scene(next);
            continue;
        }
        break;
    }
    // Drawing order changes only when objects join; a quiet tick sorts nothing.
    if (joined) {
        // Greater depth comes first and is drawn underneath: 10, then 0, then -5. Equal depths
        // keep their joining order. Timers, events and updates follow this order too.
        std::stable_sort(m_objects.begin(), m_objects.end(),
                         [](const std::unique_ptr<object>& a, const std::unique_ptr<object>& b) {
                             return a->depth > b->depth;
                         });
    }
}

void world::draw_frame()
{
    if (!m_backdrop.empty()) {
        m_services.draw.sprite(m_backdrop, 0, 0, 0, 1, 1, 1);
    }
    // Objects still in m_added are not drawn until flush moves them in.
    each_live([&](object& o) { o.on_draw(*this, m_services.draw); });
}

} // namespace ml
