#pragma once

#include "game/runtime/input_log.hpp"
#include "game/runtime/world.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ml {

// Writes every input a session gives the game as driver commands, each at the
// tick it happened, so that the file replays to the same state tick for tick.
// Each line is flushed as it is written: a session that crashes still leaves
// everything up to its last input.
class input_recorder final : public input_log {
public:
    explicit input_recorder(std::ostream& out) : m_out(out) {}

    // The save file the session starts from (none if there is none), after
    // the lines that say what the session runs against (recording_stamp.hpp).
    void start(const std::optional<std::string>& save_text, const std::vector<std::string>& stamp = {});
    void answered(const std::string& answer) override;
    void ticked(const std::vector<input_event>& events) override;
    void idled(std::uint64_t n) override;
    void jumped(const std::string& scene) override;
    void replaced_save(const std::optional<std::string>& save_text) override;
    // A "#" line: it changes nothing on replay.
    void comment(const std::string& text) override;
    // Writes the ticks since the last input.
    void finish();

private:
    void flush_idle();
    void line(const std::string& text);

    std::ostream& m_out;
    long m_idle = 0;
    long m_ticks = 0;
    std::vector<std::string> m_answers;
};

// The driver command that replays one tick's events: tap, press, release, key
// or, for several at once, inputs.
std::string events_command(const std::vector<input_event>& events);

// The savefile command that puts this save file (or none) on storage, byte for byte.
std::string savefile_command(const std::optional<std::string>& save_text);

// The command that queues this answer for the prompt, byte for byte.
std::string answer_command(const std::string& answer);

} // namespace ml
