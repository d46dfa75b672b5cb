/*
 * Opens the game at a chosen spot in the story by playing there, not by setting state.
 * parse_warp() and parse_warp_choices() turn the option texts into a target and picks, find_warp()
 * resolves the target to a script and frame, and play_to() sends script commands through
 * run_command() until the runner stands there. Failures come back as an empty or false result with
 * the reason in error. The picks keep a running count, so one object must serve the whole route.
 */
#include "app/warp.hpp"

#include "app/script_driver.hpp"
#include "game/names.hpp"
#include "game/runtime/nearest_name.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/story/chapter_runner.hpp"

#include <algorithm>

namespace ml {

std::optional<warp_target> parse_warp(const std::string& arg, std::string& error)
{
    warp_target t;
    // The last separator counts, so a colon earlier in a path, as in C:/chapter_02.txt:34, stays
    // in the file name.
    const std::size_t at = arg.find_last_of(":@");
    if (at == std::string::npos || at == 0 || at + 1 == arg.size()) {
        error = "--warp takes FILE:LINE or FILE@LABEL, like chapter_02.txt:34 or chapter_02.txt@harbour";
        return std::nullopt;
    }
    t.file = arg.substr(0, at);
    if (arg[at] == '@') {
        t.label = arg.substr(at + 1);
        return t;
    }
    const auto n = parse_whole(arg.substr(at + 1), 1, 1000000);
    if (!n) {
        error = "--warp takes a line number from 1 after the colon, like chapter_02.txt:34";
        return std::nullopt;
    }
    t.line = static_cast<int>(*n);
    return t;
}

std::optional<warp_picks> parse_warp_choices(const std::string& arg, std::string& error)
{
    warp_picks p;
    std::size_t start = 0;
    // The test is <= so that an empty text or a trailing comma yields an empty item, which is
    // refused below. For harbour=b,a the items are harbour=b (start 0, end 9) and a (start 10, end
    // 11); start then becomes 12 and the loop ends.
    while (start <= arg.size()) {
        const std::size_t end = std::min(arg.find(',', start), arg.size());
        const std::string item = arg.substr(start, end - start);
        const std::size_t eq = item.find('=');
        const std::string letter = eq == std::string::npos ? item : item.substr(eq + 1);
        if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'c' || eq == 0) {
            error = "--warp-choices takes options a, b or c, by label or in order: harbour=b,winter_ball=a or b,a";
            return std::nullopt;
        }
        if (eq == std::string::npos) {
            p.in_order.push_back(letter[0]);
        } else {
            const std::string label = item.substr(0, eq);
            // A label given twice keeps its last letter, and a leading @ is optional.
            p.by_label[label.starts_with("@") ? label.substr(1) : label] = letter[0];
        }
        start = end + 1;
    }
    return p;
}

std::optional<warp_place> find_warp(const warp_target& t, const std::vector<chapter_script>& scripts, std::string& error)
{
    std::vector<std::string> names;
    const chapter_script* script = nullptr;
    for (const chapter_script& s : scripts) {
        const std::string name = std::filesystem::path(s.file).filename().string();
        names.push_back(name);
        // Folders are ignored on both sides; if two scripts share a file name, the later one wins.
        if (name == std::filesystem::path(t.file).filename().string()) {
            script = &s;
        }
    }
    if (script == nullptr) {
        error = "--warp: no chapter script " + t.file + did_you_mean(t.file, names);
        return std::nullopt;
    }
    if (!t.label.empty()) {
        const auto f = script->frame_of_label(t.label);
        if (!f) {
            std::vector<std::string> labels;
            for (const auto& [label, frame] : script->labels) {
                labels.push_back(label);
            }
            error = "--warp: " + t.file + " has no label @" + t.label + did_you_mean(t.label, labels);
            return std::nullopt;
        }
        // The place points into scripts, so that vector must outlive it and stay unchanged.
        return warp_place{script, *f};
    }
    // The frame whose lines hold the line: the last that starts at or before it.
    std::optional<int> found;
    for (int f = 0; f <= script->exit_frame; ++f) {
        const int start = script->line_of_frame(f);
        if (start > 0 && start <= t.line) {
            found = f;
        }
    }
    if (!found) {
        error = "--warp: line " + std::to_string(t.line) + " of " + t.file + " is before its first frame";
        return std::nullopt;
    }
    return warp_place{script, *found};
}

namespace {

char pick_for(const frame_entry& choice, warp_picks& picks)
{
    const auto by_label = picks.by_label.find(choice.label);
    // Counted before the label is looked at, so a choice picked by label uses up a place in the
    // order too: with a,b in order and the first choice picked by label, the second choice takes
    // b.
    const std::size_t order = picks.taken++;
    if (by_label != picks.by_label.end()) {
        return by_label->second;
    }
    return order < picks.in_order.size() ? picks.in_order[order] : 'a';
}

} // namespace

bool play_to(driver_host& host, const warp_place& place, warp_picks& picks, bool stop_at_chapter,
             std::string& error, bool new_game)
{
    int line_no = 0;
    const auto run = [&](const std::string& command) {
        const std::string out = run_command(host, command, ++line_no);
        // run_command() reports failure only in the JSON it returns, so its opening is checked
        // here.
        if (out.starts_with("{\"error\"")) {
            error = "--warp: " + command + ": " + out;
            return false;
        }
        return true;
    };
    world& w = host.game();
    if (new_game && (!run("scene " + std::string(scenes::main_menu)) || !run("tap button_newgame"))) {
        return false;
    }
    // Far more inputs than the longest way through the story needs.
    for (int guard = 0; guard < 20000; ++guard) {
        if (w.is_ended()) {
            break;
        }
        // Looked up afresh each round, because the last command may have ended the chapter. With
        // no runner there is nothing to tap, so time moves on one tick.
        chapter_runner* c = w.find_first_of<chapter_runner>();
        if (c == nullptr) {
            if (w.scene() == scenes::deluxe) {
                break; // past the last chapter without meeting the place
            }
            if (!run("tick 1")) {
                return false;
            }
            continue;
        }
        const chapter_script& s = c->script();
        const store& st = game_store(w);
        const bool here = s.object_name == place.script->object_name;
        const auto frame = static_cast<int>(st.current_frame);
        const step_answer waits = c->waits(w);
        // A later frame also counts as arrival, since a branch can jump over the wanted one. On
        // the frame itself the route goes on while the runner answers wait_press.
        if (here && (stop_at_chapter || frame > place.frame ||
                     (frame == place.frame && waits != step_answer::wait_press))) {
            return true;
        }
        const frame_entry* entry = s.tap_at(frame);
        bool ok = true;
        if (waits == step_answer::wait_choice && entry != nullptr && entry->type == frame_entry::kind::choice) {
            // Pick b becomes "tap button_choice_b"; the ten ticks run only if that tap worked.
            ok = run(std::string("tap button_choice_") + pick_for(*entry, picks)) && run("tick 10");
        } else if (waits == step_answer::wait_choice) {
            ok = run("tap button_confirm_look");
        } else if (entry == nullptr) {
            ok = run("tick 1"); // a reply on its way
        } else {
            if (entry->type == frame_entry::kind::name_prompt) {
                // Queued before the tap, so the answer is already there when the prompt asks.
                ok = run("answer " + st.player_name);
            }
            ok = ok && run("tap 400 60");
        }
        if (!ok) {
            return false;
        }
    }
    // Reached when the game ended, the deluxe scene came up, or the rounds ran out.
    error = "--warp: the way from a new game never reached " + place.script->file + " frame " +
            std::to_string(place.frame);
    return false;
}

} // namespace ml
