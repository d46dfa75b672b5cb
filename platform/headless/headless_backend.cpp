/*
 * Stands in for sound, the name prompt and text measuring without devices, keeping a record of
 * sound requests and prompts. Sound time moves only through advance_tick(), and a prompt closes
 * when a queued answer is taken.
 */
#include "platform/headless/headless_backend.hpp"

#include "platform/headless/ogg_length.hpp"

#include "game/runtime/utf8.hpp"

#include <algorithm>
#include <cmath>

namespace ml {

// Rounds up, so 1.01 seconds (60.6 ticks) lasts 61. A sound that is unknown or cannot be measured
// lasts one tick, and that result is cached too.
long headless_audio::length_ticks(std::string_view name) const
{
    const auto it = m_lengths.find(name);
    if (it != m_lengths.end()) {
        return it->second;
    }
    long ticks = 1;
    if (const sound_asset* s = m_assets.sound(name)) {
        if (const auto seconds = ogg_vorbis_seconds(m_assets.root() / s->file)) {
            ticks = std::max(1L, static_cast<long>(std::ceil(*seconds * 60.0)));
        }
    }
    m_lengths.emplace(std::string(name), ticks);
    return ticks;
}

void headless_audio::play(std::string_view name, bool loop)
{
    m_requests.push_back((loop ? "loop " : "play ") + std::string(name));
    m_playing.push_back(playing{std::string(name), loop, loop ? 0 : length_ticks(name)});
}

bool headless_audio::is_playing(std::string_view name) const
{
    return std::any_of(m_playing.begin(), m_playing.end(), [&](const playing& p) { return p.name == name; });
}

void headless_audio::advance_tick()
{
    for (playing& p : m_playing) {
        if (!p.loop) {
            --p.remaining_ticks;
        }
    }
    // Loops carry 0 remaining ticks, so the loop test is what keeps them playing until stop_all().
    std::erase_if(m_playing, [](const playing& p) { return !p.loop && p.remaining_ticks <= 0; });
}

void headless_prompt::open(std::string_view message, std::string_view filled)
{
    m_history.push_back({std::string(message), std::string(filled)});
    m_open = true;
}

std::optional<std::string> headless_prompt::take_answer()
{
    if (!m_open || m_answers.empty()) {
        return std::nullopt;
    }
    std::string answer = std::move(m_answers.front());
    m_answers.pop_front();
    m_open = false;
    return answer;
}

double headless_text_width(const asset_catalog& assets, std::string_view font, std::string_view text)
{
    const font_asset* f = assets.font(font);
    // An unknown font counts as size 20, so "abc" is 3 * 20 / 2 = 30 wide.
    const double size = f != nullptr ? f->size : 20;
    return static_cast<double>(utf8::length(text)) * size / 2;
}

} // namespace ml
