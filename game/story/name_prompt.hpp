#pragma once

#include "game/runtime/object.hpp"

namespace ml {

// name_prompt: stands while the player types their name. Modal, like the
// history: no press, key or timer reaches the story meanwhile, so the line on
// screen and the clocks stay as they were. The back-end draws the prompt; its
// answer comes as an input, which this object hands to the running chapter.
class name_prompt final : public object {
public:
    // Opens the prompt with the current name filled in.
    void on_create(world& w) override;
    void on_answer(world& w, const std::string& text) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }
    bool is_modal() const override { return true; }
};

} // namespace ml
