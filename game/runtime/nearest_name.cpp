#include "game/runtime/nearest_name.hpp"

#include <algorithm>

namespace ml {

namespace {

std::size_t edit_distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::optional<std::string> nearest_name(std::string_view wrong, const std::vector<std::string>& known)
{
    // A third of the word may be wrong, and at least one letter.
    const std::size_t allowed = std::max<std::size_t>(1, wrong.size() / 3);
    std::optional<std::string> best;
    std::size_t best_distance = allowed + 1;
    for (const std::string& k : known) {
        const std::size_t d = edit_distance(wrong, k);
        if (d > 0 && d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return best;
}

std::string did_you_mean(std::string_view wrong, const std::vector<std::string>& known)
{
    const auto n = nearest_name(wrong, known);
    return n ? " (did you mean '" + *n + "'?)" : std::string();
}

} // namespace ml
