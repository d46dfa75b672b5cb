#pragma once

#include "game/runtime/object.hpp"

namespace ml {

// Floats the store's notification message up the screen and fades it out.
// It keeps no text: every drawing shows the newest message.
class notification final : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_draw(world& w, canvas& c) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }
};

} // namespace ml
