#pragma once

// A chapter's frame table, kept as data under tests/data/chapters/: what
// each frame of the chapter must show. chapter_player.hpp plays a chapter
// against it.
//
// Table format, one item a line, "#" starts a comment outside quotes:
//   scene / next NAME      the chapter's scene and the scene its exit enters
//   number N | none        written to current_chapter on creation
//   label / title "TEXT"   the title card's two lines
//   music NAME             the opening track (looped)
//   breaks none            no text of the chapter holds a "#" line break
//   FRAME KIND SPEAKER BG MUSIC TEXT...
//       KIND: line looks name choice reply variant end exit
//       SPEAKER: a key, or on a variant frame one per option: story/Isaac
//       BG: the backdrop index set, or -
//       MUSIC: track:loop or track:once after stopping all, or -
//       TEXT: - or any of: name (holds the player's name), same / differ (a
//             variant's text on every path, or its own per option), lines=N,
//             or the exact text in quotes
//   option FRAME LETTER "LABEL" [FIELD +N | FIELD -N]... [note "TEXT"]

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ml::test::chapters {

struct table_music {
    std::string track;
    bool loop = true;
    bool operator==(const table_music&) const = default;
};

struct table_row {
    int frame = 0;
    std::string kind;
    std::vector<std::string> speakers; // one, or one per option on a variant frame
    std::optional<int> backdrop;
    std::optional<table_music> music;
    bool inserts_name = false;
    std::optional<bool> same_on_every_path; // variant frames only
    std::optional<int> lines;
    std::optional<std::string> exact_text;
    int source_line = 0;
};

struct table_option {
    char letter = 'a';
    std::string label;
    std::map<std::string, double> effects;
    std::optional<std::string> note;
};

struct frame_table {
    std::string name; // chapter_02
    std::string scene;
    std::string next;
    std::optional<int> number;
    std::string label;
    std::string title;
    std::string music;
    bool no_breaks = false;
    std::vector<table_row> rows; // rows[f] is frame f
    std::map<int, std::vector<table_option>> options;

    int exit_frame() const { return rows.empty() ? -1 : rows.back().frame; }
    // The choice frame whose option decides frame f (the last one before it), or -1.
    int deciding_choice(int f) const
    {
        int found = -1;
        for (const auto& [frame, opts] : options) {
            if (frame < f) {
                found = frame;
            }
        }
        return found;
    }
};

inline std::vector<std::string> split_words(const std::string& line, std::string& error)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            word = "\"";
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                }
                word += line[i++];
            }
            if (i >= line.size()) {
                error = "unterminated text";
                return {};
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        out.push_back(word);
    }
    return out;
}

inline bool is_quoted(const std::string& w)
{
    return !w.empty() && w[0] == '"';
}

inline std::string unquote(const std::string& w)
{
    return is_quoted(w) ? w.substr(1) : w;
}

// Reads tests/data/chapters/NAME.frames; a malformed table fails the test.
inline frame_table load_table(const std::string& name)
{
    frame_table t;
    t.name = name;
    const std::string file = std::string(ML_SOURCE_DIR) + "/tests/data/chapters/" + name + ".frames";
    const std::string text = read_text(file);
    EXPECT_FALSE(text.empty()) << file << " is missing or empty";
    std::size_t start = 0;
    int line_no = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        std::string error;
        const std::vector<std::string> w = split_words(line, error);
        const std::string where = file + ":" + std::to_string(line_no) + ": ";
        if (!error.empty()) {
            ADD_FAILURE() << where << error;
            continue;
        }
        if (w.empty()) {
            continue;
        }
        const std::string& head = w[0];
        if (head == "scene" && w.size() == 2) {
            t.scene = w[1];
        } else if (head == "next" && w.size() == 2) {
            t.next = w[1];
        } else if (head == "number" && w.size() == 2) {
            if (w[1] != "none") {
                t.number = std::stoi(w[1]);
            }
        } else if (head == "label" && w.size() == 2) {
            t.label = unquote(w[1]);
        } else if (head == "title" && w.size() == 2) {
            t.title = unquote(w[1]);
        } else if (head == "music" && w.size() == 2) {
            t.music = w[1];
        } else if (head == "breaks" && w.size() == 2 && w[1] == "none") {
            t.no_breaks = true;
        } else if (head == "option" && w.size() >= 4 && is_quoted(w[3])) {
            table_option o;
            o.letter = w[2][0];
            o.label = unquote(w[3]);
            for (std::size_t i = 4; i < w.size(); ++i) {
                if (w[i] == "note" && i + 1 < w.size() && is_quoted(w[i + 1])) {
                    o.note = unquote(w[++i]);
                } else if (i + 1 < w.size()) {
                    o.effects[w[i]] += std::stod(w[i + 1]);
                    ++i;
                } else {
                    ADD_FAILURE() << where << "stray word " << w[i];
                }
            }
            auto& opts = t.options[std::stoi(w[1])];
            EXPECT_EQ(o.letter, static_cast<char>('a' + opts.size())) << where << "options run a, b, c";
            opts.push_back(o);
        } else if (std::isdigit(static_cast<unsigned char>(head[0])) && w.size() >= 6) {
            table_row r;
            r.frame = std::stoi(head);
            r.kind = w[1];
            r.source_line = line_no;
            for (std::size_t a = 0, b; a <= w[2].size(); a = b + 1) {
                b = w[2].find('/', a);
                if (b == std::string::npos) {
                    b = w[2].size();
                }
                r.speakers.push_back(w[2].substr(a, b - a));
            }
            if (w[3] != "-") {
                r.backdrop = std::stoi(w[3]);
            }
            if (w[4] != "-") {
                const auto colon = w[4].find(':');
                r.music = table_music{w[4].substr(0, colon), w[4].substr(colon + 1) == "loop"};
            }
            for (std::size_t i = 5; i < w.size(); ++i) {
                const std::string& f = w[i];
                if (f == "name") {
                    r.inserts_name = true;
                } else if (f == "same" || f == "differ") {
                    r.same_on_every_path = f == "same";
                } else if (f.rfind("lines=", 0) == 0) {
                    r.lines = std::stoi(f.substr(6));
                } else if (is_quoted(f)) {
                    r.exact_text = unquote(f);
                } else if (f != "-") {
                    ADD_FAILURE() << where << "unknown text note " << f;
                }
            }
            EXPECT_EQ(r.frame, static_cast<int>(t.rows.size())) << where << "frames run from 0 without a gap";
            t.rows.push_back(r);
        } else {
            ADD_FAILURE() << where << "cannot read: " << line;
        }
    }
    // A table that cannot be played as written is a fault of the table.
    EXPECT_TRUE(!t.rows.empty() && t.rows.back().kind == "exit") << file << ": the last frame is the exit";
    for (const table_row& r : t.rows) {
        const std::string where = file + ":" + std::to_string(r.source_line) + ": ";
        if (r.kind == "choice") {
            EXPECT_TRUE(t.options.contains(r.frame)) << where << "a choice frame without options";
        }
        if (r.kind == "reply") {
            EXPECT_TRUE(r.frame > 0 && t.rows[static_cast<std::size_t>(r.frame - 1)].kind == "choice")
                << where << "a reply right after its choice";
        }
        if (r.kind == "variant") {
            const int c = t.deciding_choice(r.frame);
            EXPECT_TRUE(c >= 0 && r.speakers.size() == t.options[c].size())
                << where << "one speaker per option of the last choice";
            EXPECT_TRUE(r.same_on_every_path.has_value()) << where << "same or differ";
        }
    }
    return t;
}

inline const std::vector<table_option>& options_at(const frame_table& t, int frame)
{
    static const std::vector<table_option> none;
    const auto it = t.options.find(frame);
    return it == t.options.end() ? none : it->second;
}

// Every combination of options of a chapter's choices.
inline std::vector<std::map<int, char>> every_route(const frame_table& t)
{
    std::vector<std::map<int, char>> out{{}};
    for (const auto& [frame, opts] : t.options) {
        std::vector<std::map<int, char>> grown;
        for (const auto& r : out) {
            for (const table_option& o : opts) {
                auto copy = r;
                copy[frame] = o.letter;
                grown.push_back(copy);
            }
        }
        out = grown;
    }
    return out;
}

} // namespace ml::test::chapters
