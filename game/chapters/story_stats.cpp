#include "game/chapters/story_stats.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

namespace ml {

int count_words(const story_text& text)
{
    int words = 0;
    bool in_word = false;
    for (const story_text::piece& p : text.pieces) {
        if (p.is_name) {
            words += in_word ? 0 : 1;
            in_word = true;
            continue;
        }
        for (const char c : p.fixed) {
            const bool blank = c == ' ' || c == '\t' || c == '#';
            words += !blank && !in_word ? 1 : 0;
            in_word = !blank;
        }
    }
    return words;
}

namespace {

reading& operator+=(reading& a, const reading& b)
{
    a.lines += b.lines;
    a.words += b.words;
    return a;
}

reading one(const story_text& text)
{
    return text.is_empty() ? reading{} : reading{1, count_words(text)};
}

bool fewer(const reading& a, const reading& b)
{
    return a.words != b.words ? a.words < b.words : a.lines < b.lines;
}

// What a frame shows when the chapter's latest option is `option`.
reading frame_reading(const chapter_script& s, int frame, std::size_t option)
{
    if (const reply_frame* r = s.reply_at(frame)) {
        return option < r->texts.size() ? one(r->texts[option]) : reading{};
    }
    const frame_entry* e = s.tap_at(frame);
    if (e == nullptr) {
        return {};
    }
    switch (e->type) {
    case frame_entry::kind::choice: return one(s.choice_at(frame)->question);
    case frame_entry::kind::variant: return option < e->variants.size() ? one(e->variants[option].text) : reading{};
    case frame_entry::kind::end:
    case frame_entry::kind::exit: return {};
    default: return one(e->line.text);
    }
}

} // namespace

chapter_stats measure_chapter(const chapter_script& s)
{
    chapter_stats out;
    out.object_name = s.object_name;
    out.title = s.chapter_title;
    out.optional = !s.number.has_value();
    // Replies and variants read only the latest option, so the best and worst
    // route so far need keeping once per option value, not once per route.
    constexpr std::size_t max_options = 3;
    std::array<reading, max_options> low{};
    std::array<reading, max_options> high{};
    std::size_t live = 1; // before the first choice the option is a's
    for (int f = 0; f <= s.exit_frame; ++f) {
        if (const choice_point* cp = s.choice_at(f)) {
            const reading q = one(cp->question);
            const reading lo = *std::min_element(low.begin(), low.begin() + static_cast<long>(live), fewer);
            const reading hi = *std::max_element(high.begin(), high.begin() + static_cast<long>(live), fewer);
            live = std::min(cp->options.size(), max_options);
            for (std::size_t k = 0; k < live; ++k) {
                low[k] = lo;
                high[k] = hi;
                low[k] += q;
                high[k] += q;
            }
            out.routes *= static_cast<int>(cp->options.size());
            out.written += q;
            continue;
        }
        for (std::size_t k = 0; k < live; ++k) {
            low[k] += frame_reading(s, f, k);
            high[k] += frame_reading(s, f, k);
        }
        if (const reply_frame* r = s.reply_at(f)) {
            ++out.choice_lines;
            for (const story_text& t : r->texts) {
                out.written += one(t);
            }
        } else if (const frame_entry* e = s.tap_at(f); e != nullptr && e->type == frame_entry::kind::variant) {
            ++out.choice_lines;
            for (const story_line& l : e->variants) {
                out.written += one(l.text);
            }
        } else {
            out.written += frame_reading(s, f, 0);
        }
    }
    out.shortest = *std::min_element(low.begin(), low.begin() + static_cast<long>(live), fewer);
    out.longest = *std::max_element(high.begin(), high.begin() + static_cast<long>(live), fewer);
    return out;
}

std::string reading_time(int words, int words_per_minute)
{
    const long seconds = (static_cast<long>(words) * 60 + words_per_minute / 2) / words_per_minute;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
    return buf;
}

namespace {

std::string row(const std::string& name, const std::string& title, const reading& written, const reading& lo,
                const reading& hi, const std::string& routes, int choice_lines)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-15s %-18s %6d %7d  %6d %7d %7s  %6d %7d %7s  %7s %7d\n", name.c_str(),
                  title.c_str(), written.lines, written.words, lo.lines, lo.words,
                  reading_time(lo.words).c_str(), hi.lines, hi.words, reading_time(hi.words).c_str(), routes.c_str(),
                  choice_lines);
    return buf;
}

std::string trimmed(const std::string& t)
{
    const std::size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a);
}

} // namespace

std::string stats_report(const std::vector<chapter_script>& scripts)
{
    std::ostringstream out;
    out << "Reading time at 200 words a minute (min:s). \"written\" counts every text in the file, every\n"
           "alternative once; a route is one set of options, and its lines are the ones a player reads.\n\n";
    char head[256];
    std::snprintf(head, sizeof head, "%-15s %-18s %14s  %22s  %22s  %7s %7s\n", "", "", "written",
                  "shortest route", "longest route", "", "lines");
    out << head;
    std::snprintf(head, sizeof head, "%-15s %-18s %6s %7s  %6s %7s %7s  %6s %7s %7s  %7s %7s\n", "chapter", "title",
                  "lines", "words", "lines", "words", "time", "lines", "words", "time", "routes", "choice");
    out << head;
    reading written, lo, hi;
    int choice_lines = 0;
    double routes = 1;
    for (const chapter_script& s : scripts) {
        const chapter_stats c = measure_chapter(s);
        out << row(c.object_name, trimmed(c.title) + (c.optional ? " *" : ""), c.written, c.shortest, c.longest,
                   std::to_string(c.routes), c.choice_lines);
        written += c.written;
        if (!c.optional) {
            lo += c.shortest;
        }
        hi += c.longest;
        choice_lines += c.choice_lines;
        routes *= c.routes * (c.optional ? 2 : 1);
    }
    char r[32];
    std::snprintf(r, sizeof r, "%.0f", routes);
    out << row("whole game", "", written, lo, hi, r, choice_lines);
    out << "\n* optional (the arcade chapter): left out of the shortest route, taken on the longest.\n";
    return out.str();
}

} // namespace ml
