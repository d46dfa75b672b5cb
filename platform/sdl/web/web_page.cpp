/*
 * Carries calls between the game and the page's script objects, mlSaves for saved files and mlWeb
 * for the rest. Each EM_JS function holds a small piece of JavaScript, and the functions in
 * ml::web_page wrap them in C++ types. Nothing here waits: the game starts something, such as a
 * prompt or a save read, and asks for the outcome in later frames. Calls named take also remove
 * what they return, so a result is handled once.
 */
#include "platform/sdl/web/web_page.hpp"

#include <emscripten.h>

#include <cmath>
#include <string>

extern "C" void ml_web_keep_sdl_needs();
extern "C" void ml_web_keep_frames();

namespace {

// clang-format off
EM_JS(void, js_store_save_files, (const char* names), { mlSaves.write(UTF8ToString(names).split("\n")); });
EM_JS(void, js_save_read, (const char* name), { mlSaves.read(UTF8ToString(name)); });
// The name is cut to fit `size`, its null included. With no outcome waiting, the buffer is left
// untouched and the answer is -1.
EM_JS(int, js_take_save_outcome, (char* file, int size), {
    const outcome = mlSaves.take();
    if (!outcome) return -1;
    stringToUTF8(outcome.file, file, size);
    return outcome.code;
});
EM_JS(int, js_save_busy, (), { return mlSaves.busy() ? 1 : 0; });

EM_JS(void, js_open_prompt, (const char* message, const char* filled), {
    mlWeb.openPrompt(UTF8ToString(message), UTF8ToString(filled));
});

// -2: still open; -1: cancelled; else the answer's length in UTF-8 bytes.
EM_JS(int, js_prompt_answer, (), {
    if (!mlWeb.promptAnswered) return -2;
    return mlWeb.promptAnswer === null ? -1 : lengthBytesUTF8(mlWeb.promptAnswer);
});

// Clears the prompt's state as well as copying the answer. With a size of 0 stringToUTF8 writes
// nothing, so a null buffer serves to clear alone.
EM_JS(void, js_take_prompt_answer, (char* out, int size), {
    stringToUTF8(mlWeb.promptAnswer || "", out, size);
    mlWeb.promptAnswer = null;
    mlWeb.promptAnswered = false;
    mlWeb.promptOpen = false;
});

EM_JS(void, js_open_link, (const char* address), { mlWeb.openLink(UTF8ToString(address)); });
EM_JS(void, js_show_ended, (), { mlWeb.showEnded(); });
// Reading the wish also resets it, so one tap restarts the game once.
EM_JS(int, js_take_restart, (), {
    const wanted = mlWeb.restartWanted;
    mlWeb.restartWanted = false;
    return wanted ? 1 : 0;
});
EM_JS(void, js_presented, (int part), { mlWeb.presented(part !== 0); });
EM_JS(void, js_rest, (double ms), { mlWeb.rest(ms); });
// Oldest key first; -1 means the queue is empty and ends the loop in frame().
EM_JS(int, js_take_key, (), { return mlWeb.keys.length ? mlWeb.keys.shift() : -1; });
EM_JS(int, js_away, (), { return mlWeb.away ? 1 : 0; });
// A running count, not a flag: frame() compares it with the last value it saw.
EM_JS(int, js_files_arrived, (), { return mlWeb.arrived; });
EM_JS(void, js_want_file, (const char* path), { mlWeb.want(UTF8ToString(path)); });
EM_JS(void, js_drop_file, (const char* path), { mlWeb.drop(UTF8ToString(path)); });
EM_JS(void, js_files_on_demand, (const char* paths), { mlWeb.onDemand(UTF8ToString(paths).split("\n")); });
EM_JS(int, js_file_to_come, (const char* path), { return mlWeb.toCome(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, js_show_waiting, (int waiting), { mlWeb.showWaiting(waiting !== 0); });
// Without a WebGL context the answer is 0, and output_keeps_frames() then reports false.
EM_JS(int, js_frames_kept, (), {
    const attributes = Module.ctx && Module.ctx.getContextAttributes ? Module.ctx.getContextAttributes() : null;
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});
// At least 1, so that a collapsed browser window does not ask SDL for an empty one.
EM_JS(int, js_viewport_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, js_viewport_height, (), { return Math.max(1, Math.round(window.innerHeight)); });
// clang-format on

} // namespace

namespace ml::web_page {

void store_save_files(const std::vector<std::string>& names)
{
    // A list crosses as one string, split again at the line breaks, so a name must not contain
    // one: "a" and "b" travel as "a\nb".
    std::string joined;
    for (const std::string& n : names) {
        joined += (joined.empty() ? "" : "\n") + n;
    }
    js_store_save_files(joined.c_str());
}

// A string_view need not end in a null, which UTF8ToString looks for, hence the copy here and in
// the wrappers below.
void save_read(std::string_view name) { js_save_read(std::string(name).c_str()); }

std::optional<late_outcome> take_save_outcome()
{
    char file[256] = {};
    // Codes without a case of their own count as a general failure.
    const auto error = [](int code) {
        switch (code) {
        case 0: return storage_error::none;
        case 2: return storage_error::disk_full;
        case 3: return storage_error::read_only;
        case 4: return storage_error::superseded;
        default: return storage_error::failed;
        }
    };
    const int code = js_take_save_outcome(file, sizeof file);
    if (code < 0) {
        return std::nullopt;
    }
    return late_outcome{file, error(code)};
}

bool save_busy() { return js_save_busy() != 0; }

void open_prompt(std::string_view message, std::string_view filled)
{
    js_open_prompt(std::string(message).c_str(), std::string(filled).c_str());
}

bool prompt_answered()
{
    return js_prompt_answer() != -2;
}

std::optional<std::string> take_prompt_answer()
{
    const int bytes = js_prompt_answer();
    // Call this once prompt_answered() is true: a prompt still open gives -2, which would land
    // here too and be reset as if cancelled. An empty answer has length 0 and is returned as an
    // empty string, distinct from a cancelled one.
    if (bytes < 0) {
        js_take_prompt_answer(nullptr, 0);
        return std::nullopt;
    }
    // One byte more for the null that stringToUTF8 writes: "né" is 3 bytes, so the buffer has 4
    // and is cut back to 3.
    std::string out(static_cast<std::size_t>(bytes) + 1, '\0');
    js_take_prompt_answer(out.data(), bytes + 1);
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

void open_link(std::string_view address) { js_open_link(std::string(address).c_str()); }
void show_ended() { js_show_ended(); }
void keep_sdl_needs() { ml_web_keep_sdl_needs(); }
void keep_frames() { ml_web_keep_frames(); }
bool frames_kept() { return js_frames_kept() != 0; }
bool take_restart() { return js_take_restart() != 0; }
void presented(bool part) { js_presented(part ? 1 : 0); }
// Infinity, a rest that input alone ends, crosses as -1.
void rest(double ms) { js_rest(std::isfinite(ms) ? ms : -1); }
int take_key() { return js_take_key(); }
int files_arrived() { return js_files_arrived(); }
bool away() { return js_away() != 0; }
void want_file(std::string_view path) { js_want_file(std::string(path).c_str()); }
void drop_file(std::string_view path) { js_drop_file(std::string(path).c_str()); }

void files_on_demand(const std::vector<std::string>& paths)
{
    std::string joined;
    for (const std::string& p : paths) {
        joined += (joined.empty() ? "" : "\n") + p;
    }
    js_files_on_demand(joined.c_str());
}
bool file_to_come(std::string_view path) { return js_file_to_come(std::string(path).c_str()) != 0; }
void show_waiting(bool waiting) { js_show_waiting(waiting ? 1 : 0); }
int viewport_width() { return js_viewport_width(); }
int viewport_height() { return js_viewport_height(); }

} // namespace ml::web_page
