/*
 * Runs a text script of driver commands against a driver_host, one command a line, and answers
 * each with one line of JSON. run_script takes lines from read_line, passes the comments before
 * the first command to an optional replay_check and hands each command to run_command, which acts
 * on the host and returns the reply. The host is stepped by tick without input, and by tap, press,
 * release, wheel, key and inputs with all their events in a single step; the other commands change
 * or report state without a step of their own.
 */
#include "app/script_driver.hpp"

#include "app/base64.hpp"
#include "app/json_text.hpp"
#include "game/runtime/input_log.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/runtime/utf8.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

#include <iostream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace ml {

namespace {

// run_script knows a failure by error being the first key of the reply, so another key printed
// before it would keep the failure from being counted.
std::string error_line(int line_no, const std::string& message)
{
    return json_text({{"error", "line " + std::to_string(line_no) + ": " + message}});
}

std::string done(driver_host& host)
{
    return json_text({{"tick", json_number(static_cast<double>(host.game().ticks()))}, {"scene", host.game().scene()}});
}

std::string state_json(driver_host& host)
{
    world& w = host.game();
    json j = json::object();
    j["tick"] = json_number(static_cast<double>(w.ticks()));
    j["scene"] = w.scene();
    json fields = json::object();
    const store& s = game_store(w);
    // store_fields pairs a name with a pointer to a store member, a double or a string, so a field
    // added to that table shows up here by itself. A member of a third type would make std::get
    // throw.
    for (const store_field& f : store_fields()) {
        if (const auto* num = std::get_if<double store::*>(&f.member)) {
            fields[f.name] = json_number(s.**num);
        } else {
            fields[f.name] = s.*std::get<std::string store::*>(f.member);
        }
    }
    j["store"] = std::move(fields);
    // Stays null when the world has no chapter_runner, so a reader has to test for that before
    // looking up its keys.
    json chapter = nullptr;
    if (const chapter_runner* c = w.find_first_of<chapter_runner>()) {
        chapter = {{"object", c->kind()},
                   {"character", c->character},
                   {"dialogue", c->dialogue},
                   {"chapter_title", c->chapter_title},
                   {"chapter_number", c->chapter_number},
                   {"backdrop", w.backdrop()},
                   {"reply_timer", json_number(c->timer(chapter_runner::reply_timer))}};
    }
    j["chapter"] = std::move(chapter);
    json objects = json::array();
    for (const object* o : w.objects()) {
        objects.push_back({{"kind", o->kind()},
                           {"x", json_number(o->x)},
                           {"y", json_number(o->y)},
                           {"opacity", json_number(o->opacity)},
                           {"image", json_number(o->image_number(w))}});
    }
    j["objects"] = std::move(objects);
    json sounds = json::array();
    for (const sound_state& snd : host.sounds()) {
        sounds.push_back({{"name", snd.name}, {"loop", snd.loop}});
    }
    j["sounds"] = std::move(sounds);
    j["gain"] = json_number(host.gain());
    j["ads"] = host.ads_calls();
    j["links"] = host.links_opened();
    j["process"] = host.process_requests();
    return json_text(j);
}

json rgb(const colour& c)
{
    return json::array({json_number(c.r), json_number(c.g), json_number(c.b)});
}

std::string frame_json(driver_host& host)
{
    json calls = json::array();
    for (const draw_call& c : host.last_frame()) {
        json call = json::object();
        switch (c.kind) {
        case draw_call::op::sprite:
            call = {{"op", "sprite"},
                    {"sprite", c.name},
                    {"image", json_number(c.image)},
                    {"x", json_number(c.x)},
                    {"y", json_number(c.y)},
                    {"opacity", json_number(c.opacity)},
                    {"scale", json::array({json_number(c.scale_x), json_number(c.scale_y)})}};
            break;
        // Both shapes report only the top-left colour, yet as an array, so colours has the same
        // type here as in the text op, which lists four corners.
        case draw_call::op::rect:
        case draw_call::op::round_rect:
            call = {{"op", c.kind == draw_call::op::rect ? "rect" : "round_rect"},
                    {"x", json_number(c.x)},
                    {"y", json_number(c.y)},
                    {"x2", json_number(c.x2)},
                    {"y2", json_number(c.y2)},
                    {"opacity", json_number(c.opacity)},
                    {"filled", c.filled},
                    {"colours", json::array({rgb(c.colours.top_left)})}};
            break;
        case draw_call::op::text:
            call = {{"op", "text"},
                    {"font", c.name},
                    {"x", json_number(c.x)},
                    {"y", json_number(c.y)},
                    {"text", c.text},
                    {"wrap", json_number(c.wrap)},
                    {"sep", json_number(c.sep)}};
            if (c.centred) {
                call["centred"] = true;
            }
            call["opacity"] = json_number(c.opacity);
            call["colours"] = json::array({rgb(c.colours.top_left), rgb(c.colours.top_right),
                                           rgb(c.colours.bottom_right), rgb(c.colours.bottom_left)});
            break;
        }
        calls.push_back(std::move(call));
    }
    return json_text({{"tick", json_number(static_cast<double>(host.game().ticks()))}, {"calls", std::move(calls)}});
}

// Takes a whole word before parsing, so 12abc is judged as one word and not split into 12 and a
// rest, as reading a double from the stream would do.
std::optional<double> number_word(std::istringstream& in)
{
    std::string w;
    if (!(in >> w)) {
        return std::nullopt;
    }
    return parse_number(w);
}

std::optional<int> key_code_word(std::istringstream& in)
{
    std::string w;
    if (!(in >> w)) {
        return std::nullopt;
    }
    // The upper bound is int's own, which makes the narrowing cast below exact.
    const auto code = parse_whole(w, 0, std::numeric_limits<int>::max());
    return code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt;
}

// A word of the script as an error shows it: cut short, at a character's edge.
std::string shown(std::string_view word)
{
    constexpr std::size_t longest = 64;
    if (word.size() <= longest) {
        return std::string(word);
    }
    return std::string(word.substr(0, utf8::char_start(word, longest))) + "...";
}

// "press X Y", "release X Y" or "key CODE" from `in`; false at the end or on a bad word.
bool read_event(std::istringstream& in, input_event& e, bool& bad)
{
    // Both the plain end of the words and a wrong word return false; bad tells them apart. It is
    // set to true here but not cleared, so the caller has to start it at false.
    std::string what;
    if (!(in >> what)) {
        return false;
    }
    if (what == "press" || what == "release") {
        const auto x = number_word(in);
        const auto y = number_word(in);
        if (!x || !y) {
            bad = true;
            return false;
        }
        e = what == "press" ? input_event::press(*x, *y) : input_event::release(*x, *y);
        return true;
    }
    if (what == "key") {
        const auto code = key_code_word(in);
        if (!code) {
            bad = true;
            return false;
        }
        e = input_event::key(*code);
        return true;
    }
    if (what == "wheel") {
        std::string word;
        const auto steps = (in >> word) ? parse_whole(word, -1000, 1000) : std::nullopt;
        if (!steps) {
            bad = true;
            return false;
        }
        e = input_event::wheel(static_cast<int>(*steps));
        return true;
    }
    bad = true;
    return false;
}

} // namespace

// Picks the command by its first word and returns one JSON reply. Arguments are checked before the
// host is asked to act, so a malformed command leaves the game as it was. Keep that order when
// adding a command.
std::string run_command(driver_host& host, const std::string& raw_line, int line_no)
{
    // A script with Windows line ends leaves a \r here, which would otherwise become part of an
    // answer.
    std::string line = raw_line;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    world& w = host.game();
    // Comes before the line is split into words, since spaces count in an answer: with two spaces
    // before hi the second one is kept, and answer alone queues an empty text.
    if (cmd == "answer") {
        // The rest of the line after one space, verbatim.
        std::size_t at = line.find("answer") + 6;
        at += at < line.size() && line[at] == ' ' ? 1 : 0;
        host.queue_answer(line.substr(at));
        return done(host);
    }
    std::string rest;
    std::getline(in, rest);
    std::istringstream args(rest);
    if (cmd == "answer_base64") {
        std::string data;
        std::string extra;
        args >> data >> extra;
        // A second word lands in extra and fails the command, so base64 broken by a space is
        // refused and not cut short.
        const auto answer = extra.empty() ? base64_decode(data) : std::nullopt;
        if (data.empty() || !answer) {
            return error_line(line_no, "answer_base64 takes the answer's bytes in base64");
        }
        host.queue_answer(*answer);
        return done(host);
    }
    if (cmd == "tick") {
        long n = 1;
        if (rest.find_first_not_of(' ') != std::string::npos) {
            std::string word;
            args >> word;
            const auto v = parse_whole(word, 0, max_ticks);
            if (!v) {
                return error_line(line_no, "tick takes a whole number of ticks from 0 to " + std::to_string(max_ticks));
            }
            n = static_cast<long>(*v);
        }
        // Stops early when the game ends, so the reply's tick can show fewer ticks than were asked
        // for; tick 0 runs none and just reports.
        for (long i = 0; i < n && !w.is_ended(); ++i) {
            host.step({});
        }
        return done(host);
    }
    if (cmd == "tap") {
        std::istringstream probe(rest);
        std::string first_word;
        probe >> first_word;
        double x = 0, y = 0;
        // A first word that parses as a number means coordinates; any other is an object kind,
        // tapped at the centre of its area.
        if (const auto px = parse_number(first_word)) {
            std::string second;
            probe >> second;
            const auto py = parse_number(second);
            if (!py) {
                return error_line(line_no, "tap takes X Y or an object kind");
            }
            x = *px;
            y = *py;
        } else if (!first_word.empty()) {
            const auto a = w.area_of(first_word);
            if (!a) {
                return error_line(line_no, "no live object of kind " + shown(first_word) + " to tap");
            }
            x = a->centre_x();
            y = a->centre_y();
        } else {
            return error_line(line_no, "tap takes X Y or an object kind");
        }
        host.step({input_event::press(x, y), input_event::release(x, y)});
        return done(host);
    }
    if (cmd == "press" || cmd == "release" || cmd == "wheel" || cmd == "inputs") {
        // read_event wants the word press, release or wheel itself, so those get the whole line.
        // inputs drops its own name and leaves a list: inputs press 10 20 release 10 20 gives two
        // events for one step.
        std::istringstream events_in(cmd == "inputs" ? rest : line);
        std::vector<input_event> events;
        bool bad = false;
        for (input_event e; read_event(events_in, e, bad);) {
            events.push_back(e);
        }
        // The single commands carry exactly one event: press 1 2 press 3 4 reads well but is
        // refused. inputs needs at least one.
        if (bad || events.empty() || (cmd != "inputs" && events.size() != 1)) {
            return error_line(line_no, cmd == "inputs"  ? "inputs takes press X Y, release X Y, key CODE or wheel N, one or more"
                                       : cmd == "wheel" ? "wheel takes a whole number of steps, up positive"
                                                        : cmd + " takes X Y");
        }
        host.step(events);
        return done(host);
    }
    if (cmd == "savefile") {
        // Three forms end in text: none leaves it unset, base64 decodes bytes, and anything else
        // has to be a JSON string.
        std::optional<std::string> text;
        if (rest.find_first_not_of(' ') == std::string::npos) {
            return error_line(line_no, "savefile takes the file's text as a JSON string, or none");
        }
        std::istringstream words(rest);
        std::string first_word;
        words >> first_word;
        if (first_word == "base64") {
            std::string data;
            std::string extra;
            words >> data >> extra;
            text = extra.empty() ? base64_decode(data) : std::nullopt;
            if (data.empty() || !text) {
                return error_line(line_no, "savefile base64 takes the file's bytes in base64");
            }
        } else if (first_word != "none") {
            text = json_string(rest);
            if (!text) {
                return error_line(line_no, "savefile takes the file's text as a JSON string, or none");
            }
        }
        std::string why;
        if (!host.replace_save(text, why)) {
            return error_line(line_no, why);
        }
        // Told only once the host has taken the text, so a refused save does not get into the
        // recording.
        if (host.recorder() != nullptr) {
            host.recorder()->replaced_save(text);
        }
        return done(host);
    }
    if (cmd == "key") {
        const auto code = key_code_word(args);
        if (!code) {
            return error_line(line_no, "key takes a key code");
        }
        host.step({input_event::key(*code)});
        return done(host);
    }
    if (cmd == "reload") {
        // An unset result means the host cannot reload at all, while an empty list means the
        // scripts were taken. Scripts refused for their errors give a normal reply, which
        // run_script does not count as a failure.
        const auto errors = host.reload_scripts();
        if (!errors) {
            return error_line(line_no, "reload needs the window, with the chapter scripts in a folder");
        }
        return json_text({{"reload", errors->empty() ? "taken" : "refused"}, {"errors", *errors}});
    }
    if (cmd == "state") {
        return state_json(host);
    }
    if (cmd == "frame") {
        return frame_json(host);
    }
    if (cmd == "save") {
        const auto text = host.save_text();
        return json_text({{"file", text ? json(*text) : json(nullptr)}});
    }
    if (cmd == "scene") {
        std::string name;
        args >> name;
        if (!w.has_scene(name)) {
            return error_line(line_no, "no scene " + shown(name));
        }
        w.jump_to_scene(name);
        // The jump acts on the world directly and not through the host, so the recorder is told of
        // it here.
        if (host.recorder() != nullptr) {
            host.recorder()->jumped(name);
        }
        return done(host);
    }
    if (cmd == "window") {
        const auto width = number_word(args);
        const auto height = number_word(args);
        std::string why;
        // Bounded before the cast: a double past int's range is no size of any screen.
        auto is_pixels = [](const std::optional<double>& v) {
            // 800 passes; 800.5 casts to 800 and no longer matches; a missing word or a NaN fails
            // before the cast is reached.
            return v && *v >= 1 && *v <= 16384 && *v == static_cast<double>(static_cast<int>(*v));
        };
        if (!is_pixels(width) || !is_pixels(height)) {
            return error_line(line_no, "window takes a width and a height in pixels, 1 to 16384");
        }
        if (!host.resize(static_cast<int>(*width), static_cast<int>(*height), why)) {
            return error_line(line_no, why);
        }
        return done(host);
    }
    if (cmd == "shot") {
        std::string file;
        args >> file;
        std::string why;
        if (file.empty() || !host.shot(file, why)) {
            return error_line(line_no, file.empty() ? "shot takes a file name" : why);
        }
        return json_text({{"shot", file}});
    }
    return error_line(line_no, "unknown command '" + shown(cmd) + "'");
}

// Reads from the stream buffer and drops what exceeds max_line_bytes up to the newline, so the
// next call starts at the beginning of a line. Returns false only when not one byte was left: a
// last line without a newline still counts.
bool read_line(std::istream& in, std::string& line, bool& too_long)
{
    line.clear();
    too_long = false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < max_line_bytes) {
            line.push_back(static_cast<char>(c));
        } else {
            too_long = true;
        }
    }
    // Reading the buffer directly leaves the stream's flags alone, so the end is marked by hand.
    in.setstate(std::ios::eofbit);
    return any;
}

// Returns the number of failed lines. Each reply is flushed at once, so a program at the other end
// of a pipe can wait for it before it sends the next command.
int run_script(driver_host& host, std::istream& in, std::ostream& out, replay_check* check, bool force)
{
    int errors = 0;
    int line_no = 0;
    bool in_head = check != nullptr;
    std::string line;
    bool too_long = false;
    while (read_line(in, line, too_long)) {
        ++line_no;
        if (too_long) {
            // Only so much of a line is ever held; the rest is read past, not kept.
            ++errors;
            out << error_line(line_no, "longer than " + std::to_string(max_line_bytes) + " bytes: not run") << '\n'
                << std::flush;
            continue;
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        // Blank lines and comments get no reply but still count in line_no, so an error names the
        // line an editor shows.
        if (first == std::string::npos || line[first] == '#') {
            if (in_head && first != std::string::npos) {
                check->read(line.substr(first));
            }
            continue;
        }
        // The first command closes the head: the check runs once, before that command touches the
        // game, and later comments no longer reach it.
        if (in_head) {
            in_head = false;
            if (const auto differs = check->mismatch()) {
                if (!force) {
                    check->refused = true;
                    out << error_line(line_no, *differs) << '\n' << std::flush;
                    return errors + 1;
                }
                // Goes to standard error because out carries the JSON replies, one a line.
                std::cerr << "midnight-letters: " << *differs << " (replaying anyway: --force)\n";
            }
        }
        const std::string result = run_command(host, line, line_no);
        // The closing quote after error matters: reload's reply has an errors key, which must not
        // match.
        errors += result.starts_with("{\"error\"") ? 1 : 0;
        out << result << '\n' << std::flush;
        if (host.game().is_ended()) {
            break;
        }
    }
    return errors;
}

} // namespace ml
