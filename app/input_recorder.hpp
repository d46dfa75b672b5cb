#pragma once

#include "game/runtime/text_prompt.hpp"
#include "game/runtime/world.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ml {

// Writes every input a session gives the game as driver commands, each at the
// tick it happened, so that the file replays to the same state tick for tick.
// Each line is flushed as it is written: a session that crashes still leaves
// everything up to its last input.
class input_recorder {
public:
    explicit input_recorder(std::ostream& out) : m_out(out) {}

    // The save file the session starts from (none if there is none).
    void start(const std::optional<std::string>& save_text);
    // What the name prompt returned during the tick now running.
    void answered(const std::string& answer);
    // One tick has run with these events.
    void ticked(const std::vector<input_event>& events);
    // Driver commands that change the game between ticks.
    void jumped(const std::string& scene);
    void replaced_save(const std::optional<std::string>& save_text);
    // A line for the reader of the file; it changes nothing on replay.
    void comment(const std::string& text);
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

// The savefile command that puts this save file (or none) on storage.
std::string savefile_command(const std::optional<std::string>& save_text);

// Puts the save file a recording starts from into `directory` (or removes the
// one there), whole or not at all; false with a reason.
bool put_save_file(const std::filesystem::path& directory, const std::optional<std::string>& text,
                   std::string& error);

// A prompt that tells the recorder what the prompt it wraps answered.
class recording_prompt final : public text_prompt {
public:
    explicit recording_prompt(text_prompt& inner) : m_inner(inner) {}
    std::string ask(std::string_view message, std::string_view filled) override;
    input_recorder* recorder = nullptr;

private:
    text_prompt& m_inner;
};

} // namespace ml
