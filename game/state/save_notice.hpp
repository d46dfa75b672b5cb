#pragma once

#include "game/runtime/object.hpp"

#include <string>

namespace ml {

// A quiet line at the foot of the screen that tells the player what became of
// a save ("Progress not saved: the disk is full."). Persistent and drawn last,
// so it stands over any scene; it shows for a few seconds, then fades.
class save_notice final : public object {
public:
    static constexpr int shown_ticks = 240;
    static constexpr int fade_ticks = 30;

    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_draw(world& w, canvas& c) override;

    // Shows the message from now, in place of any earlier one.
    void show(std::string message);
    const std::string& message() const { return m_message; }

private:
    std::string m_message;
    int m_left = 0;
};

} // namespace ml
