/*
 * Suggests a known name for a misspelt one by measuring its edit distance to each candidate and
 * keeping the closest within a limit that grows with the word's length.
 */
#include "game/runtime/nearest_name.hpp"

#include <algorithm>

namespace ml {

namespace {

// Letters added, dropped, changed or swapped with their neighbour.
std::size_t edit_distance(std::string_view a, std::string_view b)
{
    const std::size_t w = b.size() + 1;
    // One flat table: d[i * w + j] is the distance between the first i letters of a and the first
    // j of b.
    std::vector<std::size_t> d((a.size() + 1) * w);
    for (std::size_t i = 0; i <= a.size(); ++i) {
        for (std::size_t j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                d[i * w + j] = i + j;
                continue;
            }
            std::size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1,
                                         d[(i - 1) * w + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two neighbours swapped cost one edit, not two: "tpa" against "tap" takes the 0 at
            // (1, 1) and adds 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                best = std::min(best, d[(i - 2) * w + j - 2] + 1);
            }
            d[i * w + j] = best;
        }
    }
    return d[a.size() * w + b.size()];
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
        // An exact match is no suggestion, and on a tie the earlier name stays. Six letters allow
        // 2 edits, so best_distance starts at 3.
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
    return n ? "; did you mean '" + *n + "'?" : std::string();
}

} // namespace ml
