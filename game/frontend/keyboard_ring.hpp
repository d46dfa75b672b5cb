#pragma once

#include "game/runtime/object.hpp"

#include <string>
#include <vector>

namespace ml {

// The keyboard's way through the main menu and the side screens: Tab and the
// arrows move a ring over the buttons in reading order, Enter (or Space) presses
// the ringed one as a tap would. Where no button is ringed, Enter and Space are
// a tap anywhere on the title and the credits. Persistent; a chapter answers its
// own keys, so there it does nothing.
class keyboard_ring final : public object {
public:
    void on_create(world& w) override;
    void on_key(world& w, int code) override;
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    // The kind under the ring, or "" when there is none.
    const std::string& ringed() const { return m_kind; }

private:
    // The buttons that can take the ring on this scene, in reading order.
    static std::vector<object*> buttons(world& w);

    std::string m_kind;
    std::string m_scene; // the ring belongs to the scene it was moved on
};

} // namespace ml
