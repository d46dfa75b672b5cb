#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// A line split into words: bare words, and double-quoted texts in which a
// backslash escapes a quote or another backslash. Shared by the asset manifest and the chapter scripts.
struct scanned_word {
    std::string text;
    bool quoted = false;
};

struct scanned_line {
    std::vector<scanned_word> words;
    std::optional<std::string> error; // set when a quote is not closed or an escape is unknown
};

scanned_line scan_words(std::string_view line);

// A whole number from lo to hi, or nothing: a number out of range is refused
// before it is ever converted, never wrapped or clamped.
std::optional<long long> parse_whole(std::string_view text, long long lo, long long hi);

// The lines of a text, split at "\n" (a final line without one included).
std::vector<std::string_view> split_lines(std::string_view text);

// Whole-string number parse: true only for a finite number and nothing else.
std::optional<double> parse_number(std::string_view text);

// The same parse through strtod, and the fewest digits that read back equal,
// for a C++ library without floating-point from_chars / to_chars (the browser
// build's). Whole numbers are written as to_chars writes them.
std::optional<double> parse_number_strtod(std::string_view text);
std::string format_number_shortest_g(double value);

} // namespace ml
