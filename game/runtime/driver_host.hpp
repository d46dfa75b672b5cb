#pragma once

#include "game/runtime/draw_list.hpp"
#include "game/runtime/regular_file.hpp"
#include "game/runtime/world.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ml {

class input_log;

struct sound_state {
    std::string name;
    bool loop = false;
};

// What the command driver needs from a back-end: the running world, one tick
// at a time, and what the back-end recorded of the seam's calls.
class driver_host {
public:
    virtual ~driver_host() = default;
    virtual world& game() = 0;
    // Runs one tick with these events, and presents it where there is a screen.
    virtual void step(const std::vector<input_event>& events) = 0;
    virtual void queue_answer(std::string answer) = 0;
    virtual std::vector<sound_state> sounds() const = 0;
    virtual double gain() const = 0;
    virtual std::vector<std::string> ads_calls() const = 0;
    virtual std::vector<std::string> links_opened() const = 0;
    virtual std::vector<std::string> process_requests() const = 0;
    virtual const std::vector<draw_call>& last_frame() const = 0;
    // Where the save file is on storage, whether or not there is one.
    virtual std::filesystem::path save_path() const = 0;
    // The save file's text on storage, if there is one.
    std::optional<std::string> save_text() const { return read_regular_file(save_path(), save_size_limit).text; }
    // Saves what is on screen; false with a reason where there is no screen.
    virtual bool shot(const std::string& file, std::string& error) = 0;
    // Resizes the window to this many pixels; false with a reason where there is none.
    virtual bool resize(int, int, std::string& error)
    {
        error = "window needs a window: run the SDL build with --script";
        return false;
    }
    // Puts this text on storage as the save file, or removes it; false with a reason.
    virtual bool replace_save(const std::optional<std::string>&, std::string& error)
    {
        error = "this back-end cannot replace the save file";
        return false;
    }

    // Reads the chapter scripts again, as F5 does in the window: the errors
    // (none: taken), or nothing where the back-end cannot.
    virtual std::optional<std::vector<std::string>> reload_scripts() { return std::nullopt; }

    // Where the session's inputs are written, if they are recorded (the driver's;
    // a back-end that records nothing only keeps it).
    input_log* recorder() const { return m_recorder; }
    virtual void set_recorder(input_log* r) { m_recorder = r; }

protected:
    input_log* m_recorder = nullptr;
};

} // namespace ml
