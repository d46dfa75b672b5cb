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
    // The same for a save that failed; clear_failure() lets it fade once a later save succeeds.
    void show_failure(std::string message);
    void clear_failure();
    // Waits for the store's pending writes, and tells their outcomes as they come
    // (kept_message: what to say on success about a damaged save set aside).
    void watch(std::string kept_message);
    bool is_watching() const { return m_watching; }
    const std::string& message() const { return m_message; }
    bool is_showing() const { return m_left > 0; }

private:
    std::string m_message;
    std::string m_kept;
    int m_left = 0;
    bool m_failure = false;
    bool m_watching = false;
};

} // namespace ml
