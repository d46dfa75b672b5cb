#include "app/script_driver.hpp"

#include "app/json_writer.hpp"
#include "game/runtime/input_log.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

#include <iostream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace ml {

namespace {

std::string error_line(int line_no, const std::string& message)
{
    json_writer j;
    j.raw("{").key("error").string("line " + std::to_string(line_no) + ": " + message).raw("}");
    return j.str();
}

std::string done(driver_host& host)
{
    json_writer j;
    j.raw("{").key("tick").number(static_cast<double>(host.game().ticks()));
    j.raw(",").key("scene").string(host.game().scene()).raw("}");
    return j.str();
}

void strings(json_writer& j, const std::vector<std::string>& list)
{
    j.raw("[");
    for (std::size_t i = 0; i < list.size(); ++i) {
        j.raw(i ? "," : "").string(list[i]);
    }
    j.raw("]");
}

std::string state_json(driver_host& host)
{
    world& w = host.game();
    json_writer j;
    j.raw("{").key("tick").number(static_cast<double>(w.ticks()));
    j.raw(",").key("scene").string(w.scene());
    j.raw(",").key("store").raw("{");
    const store& s = game_store(w);
    bool first = true;
    for (const store_field& f : store_fields()) {
        j.raw(first ? "" : ",").key(f.name);
        first = false;
        if (const auto* num = std::get_if<double store::*>(&f.member)) {
            j.number(s.**num);
        } else {
            j.string(s.*std::get<std::string store::*>(f.member));
        }
    }
    j.raw("}");
    j.raw(",").key("chapter");
    if (const chapter_runner* c = w.find_first_of<chapter_runner>()) {
        j.raw("{").key("object").string(c->kind());
        j.raw(",").key("character").string(c->character);
        j.raw(",").key("dialogue").string(c->dialogue);
        j.raw(",").key("chapter_title").string(c->chapter_title);
        j.raw(",").key("chapter_number").string(c->chapter_number);
        j.raw(",").key("backdrop").string(w.backdrop());
        j.raw(",").key("reply_timer").number(c->timer(chapter_runner::reply_timer)).raw("}");
    } else {
        j.raw("null");
    }
    j.raw(",").key("objects").raw("[");
    first = true;
    for (const object* o : w.objects()) {
        j.raw(first ? "{" : ",{");
        first = false;
        j.key("kind").string(o->kind());
        j.raw(",").key("x").number(o->x).raw(",").key("y").number(o->y);
        j.raw(",").key("opacity").number(o->opacity).raw(",").key("image").number(o->image_number(w)).raw("}");
    }
    j.raw("]");
    j.raw(",").key("sounds").raw("[");
    first = true;
    for (const sound_state& snd : host.sounds()) {
        j.raw(first ? "{" : ",{").key("name").string(snd.name).raw(",").key("loop").boolean(snd.loop).raw("}");
        first = false;
    }
    j.raw("]");
    j.raw(",").key("gain").number(host.gain());
    j.raw(",").key("ads");
    strings(j, host.ads_calls());
    j.raw(",").key("links");
    strings(j, host.links_opened());
    j.raw(",").key("process");
    strings(j, host.process_requests());
    j.raw("}");
    return j.str();
}

std::string frame_json(driver_host& host)
{
    json_writer j;
    j.raw("{").key("tick").number(static_cast<double>(host.game().ticks())).raw(",").key("calls").raw("[");
    bool first = true;
    for (const draw_call& c : host.last_frame()) {
        j.raw(first ? "{" : ",{");
        first = false;
        switch (c.kind) {
        case draw_call::op::sprite:
            j.key("op").string("sprite").raw(",").key("sprite").string(c.name);
            j.raw(",").key("image").number(c.image);
            j.raw(",").key("x").number(c.x).raw(",").key("y").number(c.y);
            j.raw(",").key("opacity").number(c.opacity);
            j.raw(",").key("scale").raw("[").number(c.scale_x).raw(",").number(c.scale_y).raw("]");
            break;
        case draw_call::op::rect:
        case draw_call::op::round_rect:
            j.key("op").string(c.kind == draw_call::op::rect ? "rect" : "round_rect");
            j.raw(",").key("x").number(c.x).raw(",").key("y").number(c.y);
            j.raw(",").key("x2").number(c.x2).raw(",").key("y2").number(c.y2);
            j.raw(",").key("opacity").number(c.opacity).raw(",").key("filled").boolean(c.filled);
            j.raw(",").key("colours").raw("[[").number(c.colours.top_left.r).raw(",").number(c.colours.top_left.g);
            j.raw(",").number(c.colours.top_left.b).raw("]]");
            break;
        case draw_call::op::text: {
            j.key("op").string("text").raw(",").key("font").string(c.name);
            j.raw(",").key("x").number(c.x).raw(",").key("y").number(c.y);
            j.raw(",").key("text").string(c.text);
            j.raw(",").key("wrap").number(c.wrap).raw(",").key("sep").number(c.sep);
            if (c.centred) {
                j.raw(",").key("centred").boolean(true);
            }
            j.raw(",").key("opacity").number(c.opacity).raw(",").key("colours").raw("[");
            const colour corners[] = {c.colours.top_left, c.colours.top_right, c.colours.bottom_right,
                                      c.colours.bottom_left};
            for (int i = 0; i < 4; ++i) {
                j.raw(i ? ",[" : "[").number(corners[i].r).raw(",").number(corners[i].g).raw(",");
                j.number(corners[i].b).raw("]");
            }
            j.raw("]");
            break;
        }
        }
        j.raw("}");
    }
    j.raw("]}");
    return j.str();
}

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
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(word.substr(0, cut)) + "...";
}

void append_utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<unsigned> hex4(std::string_view s, std::size_t at)
{
    if (at + 4 > s.size()) {
        return std::nullopt;
    }
    unsigned v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1));
        if (d < 0) {
            return std::nullopt;
        }
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

// A JSON string literal, the whole of `s` (blanks around it allowed).
std::optional<std::string> json_string(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    const std::size_t last = s.find_last_not_of(' ');
    if (first == std::string_view::npos || last == first || s[first] != '"' || s[last] != '"') {
        return std::nullopt;
    }
    s = s.substr(first + 1, last - first - 1);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= s.size()) {
            return std::nullopt;
        }
        switch (s[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
            auto cp = hex4(s, i + 1);
            if (!cp) {
                return std::nullopt;
            }
            i += 4;
            if (*cp >= 0xD800 && *cp < 0xDC00 && i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') {
                const auto low = hex4(s, i + 3);
                if (low && *low >= 0xDC00 && *low < 0xE000) {
                    cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                }
            }
            append_utf8(out, *cp);
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// "press X Y", "release X Y" or "key CODE" from `in`; false at the end or on a bad word.
bool read_event(std::istringstream& in, input_event& e, bool& bad)
{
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

std::string run_command(driver_host& host, const std::string& raw_line, int line_no)
{
    std::string line = raw_line;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    world& w = host.game();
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
        std::istringstream events_in(cmd == "inputs" ? rest : line);
        std::vector<input_event> events;
        bool bad = false;
        for (input_event e; read_event(events_in, e, bad);) {
            events.push_back(e);
        }
        if (bad || events.empty() || (cmd != "inputs" && events.size() != 1)) {
            return error_line(line_no, cmd == "inputs"  ? "inputs takes press X Y, release X Y, key CODE or wheel N, one or more"
                                       : cmd == "wheel" ? "wheel takes a whole number of steps, up positive"
                                                        : cmd + " takes X Y");
        }
        host.step(events);
        return done(host);
    }
    if (cmd == "savefile") {
        std::optional<std::string> text;
        if (rest.find_first_not_of(' ') == std::string::npos) {
            return error_line(line_no, "savefile takes the file's text as a JSON string, or none");
        }
        std::string first_word;
        std::istringstream(rest) >> first_word;
        if (first_word != "none") {
            text = json_string(rest);
            if (!text) {
                return error_line(line_no, "savefile takes the file's text as a JSON string, or none");
            }
        }
        std::string why;
        if (!host.replace_save(text, why)) {
            return error_line(line_no, why);
        }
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
        const auto errors = host.reload_scripts();
        if (!errors) {
            return error_line(line_no, "reload needs the window, with the chapter scripts in a folder");
        }
        json_writer j;
        j.raw("{").key("reload").string(errors->empty() ? "taken" : "refused").raw(",").key("errors");
        strings(j, *errors);
        j.raw("}");
        return j.str();
    }
    if (cmd == "state") {
        return state_json(host);
    }
    if (cmd == "frame") {
        return frame_json(host);
    }
    if (cmd == "save") {
        json_writer j;
        j.raw("{").key("file");
        const auto text = host.save_text();
        text ? j.string(*text) : j.raw("null");
        j.raw("}");
        return j.str();
    }
    if (cmd == "scene") {
        std::string name;
        args >> name;
        if (!w.has_scene(name)) {
            return error_line(line_no, "no scene " + shown(name));
        }
        w.jump_to_scene(name);
        if (host.recorder() != nullptr) {
            host.recorder()->jumped(name);
        }
        return done(host);
    }
    if (cmd == "window") {
        const auto width = number_word(args);
        const auto height = number_word(args);
        std::string why;
        if (!width || !height || *width != static_cast<int>(*width) || *height != static_cast<int>(*height)) {
            return error_line(line_no, "window takes a width and a height in pixels");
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
        json_writer j;
        j.raw("{").key("shot").string(file).raw("}");
        return j.str();
    }
    return error_line(line_no, "unknown command '" + shown(cmd) + "'");
}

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
    in.setstate(std::ios::eofbit);
    return any;
}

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
        if (first == std::string::npos || line[first] == '#') {
            if (in_head && first != std::string::npos) {
                check->read(line.substr(first));
            }
            continue;
        }
        if (in_head) {
            in_head = false;
            if (const auto differs = check->mismatch()) {
                if (!force) {
                    check->refused = true;
                    out << error_line(line_no, *differs) << '\n' << std::flush;
                    return errors + 1;
                }
                std::cerr << "midnight-letters: " << *differs << " (replaying anyway: --force)\n";
            }
        }
        const std::string result = run_command(host, line, line_no);
        errors += result.starts_with("{\"error\"") ? 1 : 0;
        out << result << '\n' << std::flush;
        if (host.game().is_ended()) {
            break;
        }
    }
    return errors;
}

} // namespace ml
