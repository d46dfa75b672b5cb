#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ml {

// A text of a chapter: fixed pieces and insertions of the player's name,
// joined with nothing between them. The name is taken when the entry runs.
struct story_text {
    struct piece {
        std::string fixed;
        bool is_name = false;
    };
    std::vector<piece> pieces;

    std::string render(const std::string& player_name) const;
    bool is_empty() const { return pieces.empty(); }
};

struct music_change {
    std::string track;
    bool loop = true;
};

// One comparison of a store field with a value: chris_love >= 1, dating == "Single".
struct echo_test {
    enum class compare { equal, not_equal, less, less_equal, greater, greater_equal };
    std::string field;
    compare op = compare::equal;
    std::variant<double, std::string> value;
    // A choice named by its label: the test reads temp_choice, and a script
    // writes it "choice harbour == \"Kiss\"".
    std::string choice;
    std::string option;
};

// One "if" of an echo line: every test must hold (they are joined by "and").
struct echo_case {
    std::vector<echo_test> tests;
    story_text text;
    int source_line = 0;
};

// One line as a tap shows it. An echo line tries its cases in order and shows
// the first whose tests hold; `text` is its default. Only the text changes.
struct story_line {
    std::string speaker;
    story_text text;
    std::optional<int> backdrop;
    std::optional<music_change> music;
    std::vector<echo_case> echoes;
};

struct effect {
    std::string field;
    double amount = 0;
};

struct choice_option {
    std::string button; // button_choice_a, _b or _c
    std::string label;
    int temp_choice = 0;
    std::vector<effect> effects;
    std::optional<std::string> notification;
};

struct choice_point {
    int frame = 0;
    std::string speaker;
    story_text question;
    std::vector<choice_option> options;
};

// What a tap runs at one story frame.
struct frame_entry {
    enum class kind { line, choice, variant, look_chooser, name_prompt, end, exit };
    kind type = kind::line;
    int frame = 0;
    int source_line = 0;
    std::string label;               // "harbour" for @harbour, or empty
    story_line line;                 // line; look chooser and name prompt use speaker and text
    std::vector<story_line> variants; // variant: one per option, by temp_choice
};

// What the reply timer runs at the frame after a choice frame.
struct reply_frame {
    int frame = 0;
    int source_line = 0;
    std::string speaker;
    std::vector<story_text> texts; // one per option, by temp_choice
};

struct chapter_script {
    std::string file;
    std::string object_name; // chapter_05
    std::string scene;       // myroom_chapter_05
    std::string chapter_number;
    std::string chapter_title;
    std::optional<int> number; // written to current_chapter on creation
    std::string opening_music;
    std::string next_scene;
    std::map<int, frame_entry> taps;
    std::map<int, reply_frame> replies;
    std::map<int, choice_point> choices;
    int end_frame = 0;
    int exit_frame = 0;
    std::map<std::string, int> labels; // @label -> frame
    std::map<std::string, int> header_lines; // "next" -> its line in the file

    std::optional<int> frame_of_label(const std::string& label) const;
    // The line of the file where a frame starts, or 0.
    int line_of_frame(int frame) const;

    const frame_entry* tap_at(int frame) const;
    const reply_frame* reply_at(int frame) const;
    const choice_point* choice_at(int frame) const;
};

} // namespace ml
