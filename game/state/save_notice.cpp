#include "game/state/save_notice.hpp"

#include "game/names.hpp"
#include "game/runtime/colours.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_file.hpp"

#include <algorithm>
#include <limits>

namespace ml {

void save_notice::on_create(world&)
{
    // In front of everything, whatever joins later.
    depth = std::numeric_limits<int>::min();
}

void save_notice::on_tick(world& w)
{
    if (m_watching) {
        // Other files' outcomes (the settings') are their writers' business.
        while (const auto outcome = w.ini().take_late_outcome()) {
            if (outcome->file == save_file_name) {
                report_save_outcome(w, outcome->error, m_kept);
            }
        }
        if (!w.ini().is_writing()) {
            m_watching = false;
            m_kept.clear();
        }
    }
    if (m_left > 0) {
        --m_left;
    }
    // Nothing shown and nothing to wait for: the clock need not run for it.
    set_resting(m_left == 0 && !m_watching);
}

void save_notice::on_draw(world&, canvas& c)
{
    if (m_left <= 0) {
        return;
    }
    const double fade = std::min(1.0, static_cast<double>(m_left) / fade_ticks);
    // The dialogue box's look, one line high and darker, below where choices and notes rise.
    c.round_rect(48, 540, 752, 584, colours::black, 0.7 * fade, true);
    c.round_rect(48, 540, 752, 584, colours::silver, fade, false);
    // The font is named here rather than set, so the scene's current font is left as it was.
    c.text(fonts::dialogue, 64, 550, m_message, 672, 24, corner_colours::crossed(colours::white, colours::silver),
           fade);
}

void save_notice::show(std::string message)
{
    m_message = std::move(message);
    m_left = shown_ticks + fade_ticks;
    m_failure = false;
    set_resting(false);
}

void save_notice::show_failure(std::string message)
{
    show(std::move(message));
    m_failure = true;
}

void save_notice::clear_failure()
{
    if (m_failure && m_left > fade_ticks) {
        m_left = fade_ticks;
    }
    m_failure = false;
}

void save_notice::watch(std::string kept_message)
{
    m_watching = true;
    set_resting(false);
    if (!kept_message.empty()) {
        m_kept = std::move(kept_message);
    }
}

} // namespace ml
