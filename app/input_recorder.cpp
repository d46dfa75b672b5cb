#include "app/input_recorder.hpp"

#include "app/base64.hpp"
#include "app/json_text.hpp"
#include "app/script_driver.hpp"
#include "game/runtime/ini_document.hpp"

#include <algorithm>

namespace ml {

namespace {

std::string point(const input_event& e)
{
    return format_number(e.x) + " " + format_number(e.y);
}

std::string event_words(const input_event& e)
{
    switch (e.kind) {
    case input_event::type::press: return "press " + point(e);
    case input_event::type::release: return "release " + point(e);
    case input_event::type::key: return "key " + std::to_string(e.code);
    case input_event::type::wheel: return "wheel " + std::to_string(e.code);
    case input_event::type::answer: break; // made by the world from the prompt: written as `answer`
    }
    return {};
}

} // namespace

std::string events_command(const std::vector<input_event>& events)
{
    if (events.empty()) {
        return "tick 1";
    }
    if (events.size() == 2 && events[0].kind == input_event::type::press &&
        events[1].kind == input_event::type::release && events[0].x == events[1].x && events[0].y == events[1].y) {
        return "tap " + point(events[0]);
    }
    if (events.size() == 1) {
        return event_words(events[0]);
    }
    std::string out = "inputs";
    for (const input_event& e : events) {
        out += " " + event_words(e);
    }
    return out;
}

std::string savefile_command(const std::optional<std::string>& save_text)
{
    if (!save_text) {
        return "savefile none";
    }
    // JSON keeps any UTF-8 text; a file that is not UTF-8 goes as its bytes.
    const std::string as_json = json_text(*save_text);
    if (json_string(as_json) == *save_text) {
        return "savefile " + as_json;
    }
    return "savefile base64 " + base64_encode(*save_text);
}

std::string answer_command(const std::string& answer)
{
    // The driver takes the rest of the line as it is, but a line cannot hold
    // a newline and loses a final CR (a script saved with CRLF line ends).
    if (answer.find('\n') == std::string::npos && !answer.ends_with('\r')) {
        return "answer " + answer;
    }
    return "answer_base64 " + base64_encode(answer);
}

void input_recorder::line(const std::string& text)
{
    m_out << text << '\n' << std::flush;
}

void input_recorder::start(const std::optional<std::string>& save_text, const std::vector<std::string>& stamp)
{
    line("# Midnight Letters: the inputs of one session, 60 ticks a second. Replay with");
    line("#   midnight-letters --headless --data-dir DIR < FILE    or    midnight-letters --data-dir DIR --script FILE");
    for (const std::string& s : stamp) {
        line("# " + s);
    }
    line(savefile_command(save_text));
}

void input_recorder::flush_idle()
{
    // A game left standing for hours still replays: no line asks for more than the driver runs.
    while (m_idle > 0) {
        const long n = static_cast<long>(std::min<long long>(m_idle, max_ticks));
        line("tick " + std::to_string(n));
        m_idle -= n;
    }
}

void input_recorder::answered(const std::string& answer)
{
    m_answers.push_back(answer);
}

void input_recorder::ticked(const std::vector<input_event>& events)
{
    ++m_ticks;
    if (events.empty() && m_answers.empty()) {
        ++m_idle;
        return;
    }
    flush_idle();
    // The answer is queued before the tick that took it: the prompt is open
    // by then, or that tick's press opens it, and takes it at once.
    for (const std::string& a : m_answers) {
        line(answer_command(a));
    }
    m_answers.clear();
    line(events_command(events));
}

void input_recorder::idled(std::uint64_t n)
{
    if (n > 0 && !m_answers.empty()) {
        ticked({});
        --n;
    }
    m_ticks += static_cast<long>(n);
    m_idle += static_cast<long>(n);
}

void input_recorder::jumped(const std::string& scene)
{
    flush_idle();
    line("scene " + scene);
}

void input_recorder::replaced_save(const std::optional<std::string>& save_text)
{
    flush_idle();
    line(savefile_command(save_text));
}

void input_recorder::comment(const std::string& text)
{
    flush_idle();
    line("# " + text);
}

void input_recorder::finish()
{
    flush_idle();
    line("# end of the session at tick " + std::to_string(m_ticks));
    // The window's game ends its process without unwinding: the file must be written now.
    m_out.flush();
}

} // namespace ml
