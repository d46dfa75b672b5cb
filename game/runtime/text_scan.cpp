/*
 * Turns text into lines, words and numbers, and numbers back into text. split_lines cuts a text
 * into views, scan_words copies the words of a line into strings of their own, and parse_whole
 * builds on parse_number, which uses from_chars or strtod depending on what the library offers.
 * Parsing reports bad input through an empty optional or a set error.
 */
#include "game/runtime/text_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ml {

scanned_line scan_words(std::string_view line)
{
    scanned_line out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        scanned_word w;
        // A quote opens a text just where a word begins: ab"c is one bare word, while "a"b gives a
        // quoted a and then a bare b.
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\') {
                    // A backslash at the very end leaves the text open, so the error below reports
                    // it.
                    if (i + 1 >= line.size()) {
                        break;
                    }
                    const char e = line[i + 1];
                    if (e == '"' || e == '\\') {
                        w.text.push_back(e);
                    } else {
                        out.error = "unknown escape \\" + std::string(1, e) + " (only \\\" and \\\\)";
                        return out;
                    }
                    i += 2;
                    continue;
                }
                w.text.push_back(d);
                ++i;
            }
            if (!closed) {
                out.error = "text not closed with a double quote";
                return out;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                w.text.push_back(line[i]);
                ++i;
            }
        }
        out.words.push_back(std::move(w));
    }
    return out;
}

std::optional<long long> parse_whole(std::string_view text, long long lo, long long hi)
{
    const auto n = parse_number(text);
    // The value passes through a double, so "1e3" reads as 1000 and "5.0" as 5, while "2.5" is
    // refused. The range test comes before the cast because casting a double that does not fit is
    // undefined.
    if (!n || *n < static_cast<double>(lo) || *n > static_cast<double>(hi) || *n != std::floor(*n)) {
        return std::nullopt;
    }
    return static_cast<long long>(*n);
}

std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without a further newline, min turns npos into the end of the text. "a\n\nb" gives a, an
        // empty line and b; "a\n" gives a alone. The views point into text, which must outlive
        // them.
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        lines.push_back(text.substr(pos, eol - pos));
        pos = eol + 1;
    }
    return lines;
}

std::optional<double> parse_number(std::string_view text)
{
#if defined(__cpp_lib_to_chars)
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so ptr catches "12x"; it also reads
    // "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || ptr != last || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
#else
    return parse_number_strtod(text);
#endif
}

std::optional<double> parse_number_strtod(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // strtod reads more than from_chars does (spaces, hex, "+" signs): only
    // digits, a point, an exponent and a sign where from_chars takes one pass.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A minus may start the number or its exponent, a plus just the exponent: "1e-5" and
        // "1e+5" pass, "1-5" does not.
        const bool sign_ok = c == '-' ? (i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E')
                                      : (c == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E'));
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || sign_ok)) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The filter above lets "1.2.3" through; strtod stops at the second point, short of the end.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string format_number_shortest_g(double value)
{
    char buf[64];
    if (!std::isfinite(value)) {
        return "0";
    }
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    // Seventeen significant digits are enough to bring back a finite double, so the loop ends with
    // an exact text. 0.12 becomes "0.1" with one digit, which reads back differently, and "0.12"
    // with two.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) {
            break;
        }
    }
    return buf;
}

} // namespace ml
