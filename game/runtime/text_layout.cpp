/*
 * Lays out text as drawn lines on two levels: it cuts at "#", then fills lines word by word where
 * a piece is wider than the wrap width. Blanks travel with the word after them and are dropped
 * when the line breaks before that word. Both levels stop once max_lines is reached.
 */
#include "game/runtime/text_layout.hpp"

namespace ml {

std::vector<std::string> layout_lines(std::string_view text, double wrap,
                                      const std::function<double(std::string_view)>& measure, std::size_t max_lines)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty text still gives one empty line, and "a#" gives "a" and an empty line, as far as
    // max_lines allows.
    while (lines.size() < max_lines) {
        const std::size_t hash = text.find('#', start);
        const std::string_view forced = text.substr(start, hash == std::string_view::npos ? std::string_view::npos
                                                                                           : hash - start);
        if (wrap <= 0 || measure(forced) <= wrap) {
            lines.emplace_back(forced);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < forced.size()) {
                // A word with the blanks before it.
                std::size_t j = i;
                while (j < forced.size() && forced[j] == ' ') {
                    ++j;
                }
                while (j < forced.size() && forced[j] != ' ') {
                    ++j;
                }
                const std::string_view word = forced.substr(i, j - i);
                std::string candidate = line + std::string(word);
                // With a width of 5 and one unit per character, "ab cd ef" gives "ab cd" and "ef".
                // An empty line takes its word whatever the width, so an overlong word stays
                // whole.
                if (line.empty() || measure(candidate) <= wrap) {
                    line = std::move(candidate);
                } else {
                    lines.push_back(line);
                    if (lines.size() >= max_lines) {
                        return lines;
                    }
                    const std::size_t first = word.find_first_not_of(' ');
                    line = std::string(word.substr(first == std::string_view::npos ? word.size() : first));
                }
                i = j;
            }
            lines.push_back(line);
        }
        if (hash == std::string_view::npos) {
            break;
        }
        start = hash + 1;
    }
    return lines;
}

} // namespace ml
