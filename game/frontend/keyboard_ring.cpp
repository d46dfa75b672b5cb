/*
 * Lets the keyboard move a ring over the buttons of a scene and press the ringed one. Each key
 * press collects and sorts the buttons anew, finds the ringed kind among them and then moves or
 * presses. The ring is remembered as a kind and a scene name instead of a pointer, so a button
 * that disappears between keys simply counts as no ring.
 */
#include "game/frontend/keyboard_ring.hpp"

#include "game/runtime/colours.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/runtime/world.hpp"
#include "game/state/reading.hpp"
#include "game/story/chapter_runner.hpp"

#include <algorithm>
#include <limits>

namespace ml {

void keyboard_ring::on_create(world&)
{
    // In front of the buttons it rings, behind the panels.
    depth = std::numeric_limits<int>::min() + 2;
}

std::vector<object*> keyboard_ring::buttons(world& w)
{
    std::vector<object*> out;
    for (const object* o : w.objects()) {
        const std::string& k = o->kind();
        if ((k.starts_with("button_") || k.starts_with("promo_button_")) && o->press_area(w)) {
            // Looks the object up again by kind to get a pointer that can be pressed. Two objects
            // of one kind yield the same pointer twice, and the unique step below drops the
            // repeat.
            out.push_back(w.find_first(k));
        }
    }
    std::stable_sort(out.begin(), out.end(), [&](const object* a, const object* b) {
        const area pa = *a->press_area(w);
        const area pb = *b->press_area(w);
        // Higher buttons come first, and equal tops go left to right: (top 100, left 300), (100,
        // 50), (40, 400) sort to 40/400, 100/50, 100/300.
        return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void keyboard_ring::on_key(world& w, int code)
{
    if (w.find_first_of<chapter_runner>() != nullptr) {
        return;
    }
    if (m_scene != w.scene()) {
        m_kind.clear();
        m_scene = w.scene();
    }
    const std::vector<object*> list = buttons(w);
    const auto at = std::find_if(list.begin(), list.end(), [&](const object* o) { return o->kind() == m_kind; });
    const long n = static_cast<long>(list.size());
    // -1 stands for no ring, which also covers a ringed button that has gone.
    const long i = at == list.end() ? -1 : at - list.begin();
    long next = i;
    switch (code) {
    case key_codes::tab:
    case key_codes::down:
    // With three buttons, 2 wraps to 0, and -1 moves to the first button.
    case key_codes::right: next = n == 0 ? -1 : (i + 1) % n; break;
    case key_codes::up:
    // Both the first button and no ring lead to the last one.
    case key_codes::left: next = n == 0 ? -1 : (i <= 0 ? n - 1 : i - 1); break;
    case key_codes::enter:
    case key_codes::space:
        if (i >= 0) {
            list[static_cast<std::size_t>(i)]->on_press(w);
        } else {
            for (const char* k : {"title", "menu_title_credits"}) {
                if (object* o = w.find_first(k)) {
                    o->on_press_anywhere(w);
                }
            }
        }
        return;
    default: return;
    }
    m_kind = next < 0 ? "" : list[static_cast<std::size_t>(next)]->kind();
    if (next >= 0) {
        // The button's own name, read aloud for a player who cannot see the ring.
        std::string name = m_kind.substr(m_kind.find('_') + 1);
        // The text after the first underscore is what gets spoken: "button_newgame" gives
        // "newgame", "promo_button_1" gives "button 1".
        std::replace(name.begin(), name.end(), '_', ' ');
        speak(w, name);
    }
}

void keyboard_ring::on_draw(world& w, canvas& c)
{
    // After a scene change m_kind is stale until the next key clears it, so the scene is compared
    // here too.
    if (m_kind.empty() || m_scene != w.scene()) {
        return;
    }
    const object* o = w.find_first(m_kind);
    if (o == nullptr) {
        return;
    }
    if (const auto a = o->press_area(w)) {
        c.rect(a->left - 6, a->top - 6, a->right + 6, a->bottom + 6, colours::yellow, 1, false);
        c.rect(a->left - 4, a->top - 4, a->right + 4, a->bottom + 4, colours::yellow, 1, false);
    }
}

} // namespace ml
