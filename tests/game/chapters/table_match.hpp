/*
 * Puts script frames and table rows into the same words, so that they can be compared and then
 * quoted side by side. kind_word supplies the vocabulary, frame_matches decides, and script_frame
 * and table_frame phrase the two halves of a message. table_mismatches goes through the rows, then
 * the frame count, then the options of each choice, and returns its messages in that order.
 * Nothing here asserts, so a test can also check the messages themselves.
 */
#pragma once

// Holds a chapter script to its frame table without playing it, and says in
// the writer's terms what does not match: the first frame that differs, with
// the script's line and the table's, and how many frames were added or lost.
// A chapter test that fails here says why, instead of tripping later over a
// frame that is not where the table has it.

#include "game/story/chapter_script.hpp"
#include "tests/game/chapters/frame_table.hpp"

#include <string>
#include <vector>

namespace ml::test::chapters {

// The words must be spelled as in the table's kind column, since frame_matches compares them as
// strings. Replies are kept apart from the tap entries, so they are looked up first; "nothing"
// means that the frame is in neither.
inline std::string kind_word(const chapter_script& s, int frame)
{
    if (s.reply_at(frame) != nullptr) {
        return "reply";
    }
    const frame_entry* e = s.tap_at(frame);
    if (e == nullptr) {
        return "nothing";
    }
    // With no default case, a compiler can warn when a new kind is added without a word here. The
    // return after the switch covers a value outside the enum.
    switch (e->type) {
    case frame_entry::kind::line: return "line";
    case frame_entry::kind::choice: return "choice";
    case frame_entry::kind::variant: return "variant";
    case frame_entry::kind::look_chooser: return "looks";
    case frame_entry::kind::name_prompt: return "name";
    case frame_entry::kind::end: return "end";
    case frame_entry::kind::exit: return "exit";
    }
    return "?";
}

// "a line by Chris with bg 4", as the script has the frame.
inline std::string script_frame(const chapter_script& s, int frame)
{
    std::string out = kind_word(s, frame);
    // "nothing" gets no article, "end", "exit" and "reply" get "the", and other kinds get "a".
    out = (out == "nothing" ? "" : (out == "end" || out == "exit" || out == "reply" ? "the " : "a ")) + out;
    if (const frame_entry* e = s.tap_at(frame); e != nullptr && e->type != frame_entry::kind::end &&
                                                e->type != frame_entry::kind::exit) {
        if (e->type == frame_entry::kind::variant) {
            // A variant has a speaker for each of its texts, and they are joined as in "a variant
            // by Chris/story".
            for (std::size_t i = 0; i < e->variants.size(); ++i) {
                out += (i == 0 ? " by " : "/") + e->variants[i].speaker;
            }
        } else {
            out += " by " + e->line.speaker;
        }
        out += e->line.backdrop ? " with bg " + std::to_string(*e->line.backdrop) : "";
        out += e->line.music ? " and music " + e->line.music->track : "";
    } else if (const reply_frame* r = s.reply_at(frame)) {
        out += " by " + r->speaker;
    }
    return out;
}

// Keeps the phrasing of script_frame, because the two descriptions end up in one sentence.
inline std::string table_frame(const table_row& r)
{
    std::string out = (r.kind == "end" || r.kind == "exit" || r.kind == "reply" ? "the " : "a ") + r.kind;
    if (r.kind != "end" && r.kind != "exit") {
        for (std::size_t i = 0; i < r.speakers.size(); ++i) {
            out += (i == 0 ? " by " : "/") + r.speakers[i];
        }
    }
    out += r.backdrop ? " with bg " + std::to_string(*r.backdrop) : "";
    out += r.music ? " and music " + r.music->track : "";
    return out;
}

// The kinds are compared first, which also protects the dereference of tap_at further down: a
// frame that the script lacks is "nothing", and no table row may use that word as its kind.
inline bool frame_matches(const chapter_script& s, const table_row& r)
{
    if (kind_word(s, r.frame) != r.kind) {
        return false;
    }
    if (const reply_frame* reply = s.reply_at(r.frame)) {
        // A reply frame has one speaker for all its options, so the row must name exactly one.
        return r.speakers.size() == 1 && reply->speaker == r.speakers[0];
    }
    const frame_entry& e = *s.tap_at(r.frame);
    if (r.kind == "end" || r.kind == "exit") {
        return true;
    }
    // Collected in option order, because the comparison with the row's speakers depends on order.
    std::vector<std::string> speakers;
    if (e.type == frame_entry::kind::variant) {
        for (const story_line& l : e.variants) {
            speakers.push_back(l.speaker);
        }
    } else {
        speakers.push_back(e.line.speaker);
    }
    // Converted to the table's own type so that a single comparison also handles frames without
    // music: absent on both sides is equal, absent on one side is not.
    const std::optional<table_music> music =
        e.line.music ? std::optional<table_music>(table_music{e.line.music->track, e.line.music->loop}) : std::nullopt;
    return speakers == r.speakers && e.line.backdrop == r.backdrop && music == r.music;
}

// Empty when the script has the table's frames; else what a writer needs to
// know: the frame count, and the first frame that differs, both by line.
inline std::vector<std::string> table_mismatches(const frame_table& t, const chapter_script& s)
{
    std::vector<std::string> out;
    const std::string table_file = "tests/data/chapters/" + t.name + ".frames";
    // Frames count from 0, so an exit at frame 51 means 52 frames.
    const int script_frames = s.exit_frame + 1;
    const int table_frames = t.exit_frame() + 1;
    const auto line_of = [&s](int frame) { return s.file + ":" + std::to_string(s.line_of_frame(frame)); };
    for (const table_row& r : t.rows) {
        if (frame_matches(s, r)) {
            continue;
        }
        // A line number of 0 or less means that the script has no such frame. The message then
        // names the file alone.
        const int line = s.line_of_frame(r.frame);
        out.push_back((line > 0 ? line_of(r.frame) : s.file) + ": frame " + std::to_string(r.frame) + " is " +
                      (line > 0 ? script_frame(s, r.frame) : "not in the script") + ", and " + table_file + ":" +
                      std::to_string(r.source_line) + " has " + table_frame(r) +
                      " there: the frames from here on are not where the table has them");
        // One inserted frame shifts everything after it, so further rows would only repeat the
        // same cause.
        break;
    }
    if (script_frames != table_frames) {
        // Positive when the script is longer: 56 frames against 52 gives "4 more".
        const int d = script_frames - table_frames;
        out.push_back(line_of(s.exit_frame) + ": the script has " + std::to_string(script_frames) + " frames and " +
                      table_file + " " + std::to_string(table_frames) + " (" + std::to_string(d < 0 ? -d : d) +
                      (d < 0 ? " fewer" : " more") +
                      "); a shipped chapter keeps its frames where the game's tables have them");
    }
    for (const auto& [frame, opts] : t.options) {
        // Checked even after a frame mismatch. With four frames inserted before it, the choice
        // from frame 23 is at 27, and the message tells what stands at 23 now. Quoting the first
        // label needs at least one option in the table's list.
        const choice_point* cp = s.choice_at(frame);
        if (cp == nullptr) {
            out.push_back(table_file + ": the table's choice at frame " + std::to_string(frame) + " (\"" +
                          opts.front().label + "\" ...) is " +
                          (s.line_of_frame(frame) > 0 ? script_frame(s, frame) + " at " + line_of(frame)
                                                      : "past the script's end"));
            continue;
        }
        for (std::size_t i = 0; i < opts.size(); ++i) {
            // The size is tested before the label is read, so an option that the script lacks is
            // reported as "missing". The first difference ends the check of this choice.
            if (i >= cp->options.size() || cp->options[i].label != opts[i].label) {
                out.push_back(line_of(frame) + ": option " + std::string(1, opts[i].letter) +
                              " of the choice at frame " + std::to_string(frame) + " is \"" +
                              (i < cp->options.size() ? cp->options[i].label : std::string("missing")) + "\", and " +
                              table_file + " has \"" + opts[i].label + "\"");
                break;
            }
        }
    }
    return out;
}

} // namespace ml::test::chapters
