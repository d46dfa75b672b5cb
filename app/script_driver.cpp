#include "app/script_driver.hpp"

#include "app/json_writer.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

#include <istream>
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
            const auto v = number_word(args);
            if (!v || *v < 0 || *v != static_cast<long>(*v)) {
                return error_line(line_no, "tick takes a whole number of ticks");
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
            const object* o = w.find_first(first_word);
            const auto a = o ? o->press_area(w) : std::nullopt;
            if (!a) {
                return error_line(line_no, "no live object of kind " + first_word + " to tap");
            }
            x = a->centre_x();
            y = a->centre_y();
        } else {
            return error_line(line_no, "tap takes X Y or an object kind");
        }
        host.step({input_event::press(x, y), input_event::release(x, y)});
        return done(host);
    }
    if (cmd == "key") {
        const auto code = number_word(args);
        if (!code || *code != static_cast<int>(*code)) {
            return error_line(line_no, "key takes a key code");
        }
        host.step({input_event::key(static_cast<int>(*code))});
        return done(host);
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
            return error_line(line_no, "no scene " + name);
        }
        w.jump_to_scene(name);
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
    return error_line(line_no, "unknown command '" + cmd + "'");
}

int run_script(driver_host& host, std::istream& in, std::ostream& out)
{
    int errors = 0;
    int line_no = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++line_no;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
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
