/*
 * Wires the game world to the recording back-end and advances it one tick per step, reporting the
 * tick to a recorder if one is set.
 */
#include "app/headless_host.hpp"

#include "game/state/save_file.hpp"

namespace ml {

headless_host::headless_host(const game_content& content, std::filesystem::path save_directory)
    : m_save_directory(save_directory),
      m_backend(content.assets, std::move(save_directory))
{
    // The prompt goes through the recorder's wrapper so that answers are written down.
    const services s = m_backend.make_services();
    m_world = make_world(content, services{s.draw, s.sound, s.ini, m_prompt, s.link, s.ad, s.proc, s.assets, s.speech});
}

void headless_host::step(const std::vector<input_event>& events)
{
    // Cleared before the tick, so last_frame() shows this tick's drawing alone.
    m_backend.frame.clear();
    m_world->tick(events);
    if (m_recorder != nullptr) {
        m_recorder->ticked(events);
    }
}

std::vector<sound_state> headless_host::sounds() const
{
    std::vector<sound_state> out;
    for (const auto& p : m_backend.sound.now_playing()) {
        out.push_back({p.name, p.loop});
    }
    return out;
}

} // namespace ml
