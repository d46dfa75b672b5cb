#pragma once

#include "game/runtime/text_prompt.hpp"
#include "game/runtime/world.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// Told of every input a back-end gives the game, so that a session can be
// written down and replayed tick for tick. A back-end calls ticked() after
// each tick with the events that tick had, and routes its prompt through a
// recording_prompt; the driver tells it of the changes it makes between ticks.
class input_log {
public:
    virtual ~input_log() = default;
    // What the name prompt answered in the tick now running.
    virtual void answered(const std::string& answer) = 0;
    // One tick has run with these events.
    virtual void ticked(const std::vector<input_event>& events) = 0;
    // n quiet ticks were taken in one step (world::skip_quiet_ticks): n ticks without events.
    virtual void idled(std::uint64_t n) = 0;
    // The driver jumped to a scene between ticks.
    virtual void jumped(const std::string& scene) = 0;
    // The save file on storage was replaced (or removed) between ticks.
    virtual void replaced_save(const std::optional<std::string>& save_text) = 0;
    // Something a reader of the log should know that changes nothing on replay.
    virtual void comment(const std::string& text) = 0;
};

// A prompt that tells the log what the prompt it wraps answered.
class recording_prompt final : public text_prompt {
public:
    explicit recording_prompt(text_prompt& inner) : m_inner(inner) {}
    void open(std::string_view message, std::string_view filled) override { m_inner.open(message, filled); }
    std::optional<std::string> take_answer() override
    {
        std::optional<std::string> answer = m_inner.take_answer();
        if (answer && log != nullptr) {
            log->answered(*answer);
        }
        return answer;
    }
    input_log* log = nullptr;

private:
    text_prompt& m_inner;
};

} // namespace ml
