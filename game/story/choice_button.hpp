#pragma once

#include "game/runtime/object.hpp"

#include <string>

namespace ml {

// The parent kind of the choice buttons and of Confirm: removing every
// default_choice clears them all at once.
class default_choice : public object {
public:
    // The label drawn on the plate, read at each drawing.
    virtual std::string label(const world& w) const = 0;
    // The plate, then the label's black shadow and the label itself.
    void on_draw(world& w, canvas& c) override;
};

// button_choice_a, _b, _c: take the option of their letter at the current choice frame.
class choice_button final : public default_choice {
public:
    explicit choice_button(int index) : m_index(index) {}

    void on_create(world& w) override;
    // Tells the running chapter which option was taken; its step applies it and
    // removes every default_choice, so one press resolves the choice exactly once.
    void on_press(world& w) override;
    std::string label(const world& w) const override;

private:
    int m_index;
};

} // namespace ml
