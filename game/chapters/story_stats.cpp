/*
 * Measures how much text the chapters hold and how much a player reads, by replaying them without
 * the game. count_written adds up every text of a chapter once, while walk follows one set of
 * options through the frames and counts only what that run shows. measure_game carries the
 * possible stores from one numbered chapter to the next, walks each chapter from all of them, and
 * then reads the optional chapters against the stores it collected. One scratch store serves all
 * these walks, so put has to overwrite it before each one. stats_report lays the result out as a
 * fixed-width table.
 */
#include "game/chapters/story_stats.hpp"

#include "game/state/settings.hpp"
#include "game/state/store.hpp"
#include "game/story/echo.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <variant>

namespace ml {

// in_word lives across pieces, so a name joined to its punctuation stays one word. "Hi ", the name
// and "!" give 2: "Hi" starts one, the blank ends it, the name starts the second and "!" only
// continues it.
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

reading operator+(reading a, const reading& b)
{
    return a += b;
}

// An empty text is no line at all, so callers can add the result without checking first.
reading one(const story_text& text)
{
    return text.is_empty() ? reading{} : reading{1, count_words(text)};
}

// Words decide and lines only break a tie: 3 lines of 20 words are fewer than 2 lines of 25, but
// more than 2 lines of 20.
bool fewer(const reading& a, const reading& b)
{
    return a.words != b.words ? a.words < b.words : a.lines < b.lines;
}

// Every store field's value, in the store's own order: what a route carries
// from one chapter to the next.
using snapshot = std::vector<std::variant<double, std::string>>;

// Equal stores give equal snapshots, which lets measure_game use them as map keys. put reads the
// values back by position, so both functions must go through store_fields() in the same order.
snapshot take(const store& s)
{
    snapshot out;
    for (const store_field& f : store_fields()) {
        if (const auto* n = std::get_if<double store::*>(&f.member)) {
            // n points at the variant's member pointer: the inner star fetches that pointer, and
            // .* applies it to s.
            out.emplace_back(s.**n);
        } else {
            out.emplace_back(s.*std::get<std::string store::*>(f.member));
        }
    }
    return out;
}

// The values must come from take: the index is not checked against their number, and std::get
// throws if a slot holds the other type. A field that store_fields() does not list keeps what the
// previous walk left in it.
void put(store& s, const snapshot& values)
{
    std::size_t i = 0;
    for (const store_field& f : store_fields()) {
        if (const auto* n = std::get_if<double store::*>(&f.member)) {
            s.**n = std::get<double>(values[i++]);
        } else {
            s.*std::get<std::string store::*>(f.member) = std::get<std::string>(values[i++]);
        }
    }
}

const story_text* pick(const std::vector<story_text>& texts, double option)
{
    const auto k = static_cast<std::size_t>(option);
    return option >= 0 && k < texts.size() ? &texts[k] : nullptr;
}

// One run of a chapter with these options taken, in choice order, changing `s`
// as the game would.
reading walk(const chapter_script& script, store& s, const std::vector<int>& picks)
{
    reading r;
    // An optional chapter has no number, so its echoes see the current_chapter that the story left
    // behind.
    if (script.number) {
        s.current_chapter = *script.number;
    }
    s.current_frame = 0;
    s.temp_choice = 0;
    std::size_t next_pick = 0;
    // The exit frame itself is included. Each frame is handled by the first match of choice, reply
    // and tap, hence the continue after the first two.
    for (int f = 0; f <= script.exit_frame; ++f) {
        if (const choice_point* cp = script.choice_at(f)) {
            r += one(cp->question);
            // picks needs one entry for each choice met, in frame order; the lists from
            // combinations have one for each of the script's choices.
            const int k = picks[next_pick++];
            for (const effect& e : cp->options[static_cast<std::size_t>(k)].effects) {
                if (double* field = number_field(s, e.field)) {
                    *field += e.amount;
                }
            }
            // Set after the effects, so the option taken stands whatever they changed. Replies and
            // variants select their text by it until the next choice replaces it.
            s.temp_choice = k;
            continue;
        }
        if (const reply_frame* rf = script.reply_at(f)) {
            if (const story_text* t = pick(rf->texts, s.temp_choice)) {
                r += one(*t);
            }
            continue;
        }
        const frame_entry* e = script.tap_at(f);
        if (e == nullptr) {
            continue;
        }
        switch (e->type) {
        case frame_entry::kind::variant: {
            const auto k = static_cast<std::size_t>(s.temp_choice);
            if (s.temp_choice >= 0 && k < e->variants.size()) {
                r += one(echo_text(e->variants[k], s));
            }
            break;
        }
        // Leaves the store pointing at the following chapter: a walk of chapter 3 ends with
        // current_chapter 4, and that value is part of the snapshot handed on.
        case frame_entry::kind::end: s.current_chapter += 1; break;
        // Neither shows a line of its own; a choice's question is counted where the choice is
        // taken.
        case frame_entry::kind::exit:
        case frame_entry::kind::choice: break;
        default: r += one(echo_text(e->line, s)); break;
        }
    }
    return r;
}

// Every combination of a chapter's options, a list of picks each.
std::vector<std::vector<int>> combinations(const chapter_script& script)
{
    // The single empty list is the seed: a chapter without choices keeps it and so still has one
    // route. Choices of 2 and 3 options grow it to {0}, {1} and then to six lists from {0,0} to
    // {1,2}.
    std::vector<std::vector<int>> out{{}};
    for (const auto& [frame, cp] : script.choices) {
        std::vector<std::vector<int>> next;
        for (const std::vector<int>& head : out) {
            for (std::size_t k = 0; k < cp.options.size(); ++k) {
                next.push_back(head);
                next.back().push_back(static_cast<int>(k));
            }
        }
        out = std::move(next);
    }
    return out;
}

void count_written(const chapter_script& script, chapter_stats& c)
{
    auto add_line = [&c](const story_line& l) {
        c.written += one(l.text);
        for (const echo_case& e : l.echoes) {
            c.written += one(e.text);
        }
        // Counts the line once however many echoes it has. A variant line with echoes therefore
        // appears in both choice_lines and echo_lines.
        c.echo_lines += l.echoes.empty() ? 0 : 1;
    };
    for (const auto& [frame, cp] : script.choices) {
        c.written += one(cp.question);
    }
    for (const auto& [frame, r] : script.replies) {
        // One for the reply frame, not one for each of its texts.
        ++c.choice_lines;
        for (const story_text& t : r.texts) {
            c.written += one(t);
        }
    }
    for (const auto& [frame, e] : script.taps) {
        if (e.type == frame_entry::kind::variant) {
            ++c.choice_lines;
            for (const story_line& l : e.variants) {
                add_line(l);
            }
        } else if (e.type != frame_entry::kind::choice) {
            // Choice entries are passed over because their questions were already added from
            // script.choices.
            add_line(e.line);
        }
    }
}

// The fewest and the most words read by the routes that arrive at one store.
struct span {
    reading low;
    reading high;
};

// The ends move only for a strictly smaller or larger reading, so a tie keeps the one already
// there.
void widen(reading& low, reading& high, const reading& r)
{
    low = fewer(r, low) ? r : low;
    high = fewer(high, r) ? r : high;
}

} // namespace

game_stats measure_game(const std::vector<chapter_script>& scripts)
{
    game_stats out;
    store scratch;
    // These point into scripts, and the chapter loop turns them back into an index by subtraction,
    // so they must not point at copies.
    std::vector<const chapter_script*> story;
    std::vector<std::size_t> optional;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        chapter_stats c;
        c.object_name = scripts[i].object_name;
        c.title = scripts[i].chapter_title;
        c.optional = !scripts[i].number.has_value();
        for (const auto& [frame, cp] : scripts[i].choices) {
            c.routes *= static_cast<long>(cp.options.size());
        }
        count_written(scripts[i], c);
        out.written += c.written;
        out.choice_lines += c.choice_lines;
        out.echo_lines += c.echo_lines;
        // The product is kept as a double, which holds whole numbers exactly up to 2^53.
        out.routes *= static_cast<double>(c.routes) * (c.optional ? 2 : 1);
        if (c.optional) {
            optional.push_back(i);
        } else {
            story.push_back(&scripts[i]);
        }
        out.chapters.push_back(std::move(c));
    }
    // Chapters that share a number keep the order they were given in. Only numbered scripts are in
    // this list, so both dereferences hold.
    std::stable_sort(story.begin(), story.end(),
                     [](const chapter_script* a, const chapter_script* b) { return *a->number < *b->number; });

    // Routes that leave the store alike go on as one, keeping their fewest and most words.
    std::map<snapshot, span> states{{take(scratch), span{}}};
    // Only the keys are used, as starting points for the optional chapters; the spans come along
    // unread.
    std::map<snapshot, span> later; // every store after the first chapter
    for (std::size_t n = 0; n < story.size(); ++n) {
        const chapter_script& script = *story[n];
        // out.chapters was filled in the order of scripts, so the script's offset there is also
        // the index of its statistics.
        chapter_stats& c = out.chapters[static_cast<std::size_t>(story[n] - scripts.data())];
        const auto picks = combinations(script);
        std::map<snapshot, span> next;
        bool first = true;
        for (const auto& [before, so_far] : states) {
            for (const std::vector<int>& p : picks) {
                // walk changes the scratch store, so each combination has to start again from the
                // same snapshot.
                put(scratch, before);
                const reading r = walk(script, scratch, p);
                // A default reading has zero words and would always win as the shortest, so the
                // first run sets both ends.
                if (first) {
                    c.shortest = c.longest = r;
                    first = false;
                }
                widen(c.shortest, c.longest, r);
                // What a walk shows depends on the store and the picks alone, so the same r
                // extends both the shortest and the longest way to this store.
                const span reached{so_far.low + r, so_far.high + r};
                // The key is the store after the walk. If another route already reached it, the
                // entry is kept and widened: 10 to 14 words joined by 8 to 12 become 8 to 14. This
                // merging keeps the map smaller than the number of routes whenever routes meet.
                auto [it, fresh] = next.try_emplace(take(scratch), reached);
                if (!fresh) {
                    widen(it->second.low, it->second.high, reached.low);
                    widen(it->second.low, it->second.high, reached.high);
                }
            }
        }
        states = std::move(next);
        later.insert(states.begin(), states.end());
    }
    // The stores left after the last numbered chapter hold the totals of whole routes; the
    // extremes over them are the game's.
    bool first = true;
    for (const auto& [after, total] : states) {
        if (first) {
            out.shortest = total.low;
            out.longest = total.high;
            first = false;
        }
        widen(out.shortest, out.longest, total.low);
        widen(out.shortest, out.longest, total.high);
    }
    // Without numbered chapters there is no store to start from, so the optional ones are read
    // from a fresh one.
    if (later.empty()) {
        later.emplace(take(store{}), span{});
    }
    for (const std::size_t i : optional) {
        chapter_stats& c = out.chapters[i];
        bool first_run = true;
        // The store after this walk is dropped, so an optional chapter's effects reach no other
        // chapter.
        for (const auto& [before, unused] : later) {
            for (const std::vector<int>& p : combinations(scripts[i])) {
                put(scratch, before);
                const reading r = walk(scripts[i], scratch, p);
                if (first_run) {
                    c.shortest = c.longest = r;
                    first_run = false;
                }
                widen(c.shortest, c.longest, r);
            }
        }
        // Each optional chapter adds its own longest run here, while out.shortest stays as the
        // story set it.
        out.longest += c.longest;
    }
    return out;
}

// Adding half the pace before dividing rounds to the nearest second: 333 words at 200 give (19980
// + 100) / 200 = 100 seconds, "1:40". The pace must not be zero.
std::string reading_time(int words, int words_per_minute)
{
    const long seconds = (static_cast<long>(words) * 60 + words_per_minute / 2) / words_per_minute;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
    return buf;
}

namespace {

// The widths here must match the heading formats in stats_report. A name longer than its column
// pushes the row out of line instead of being cut.
std::string row(const std::string& name, const std::string& title, const reading& written, const reading& lo,
                const reading& hi, const std::string& routes, int choice_lines, int echo_lines)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-15s %-16s %6d %7d  %6d %7d %6s  %6d %7d %6s  %7s %6d %5d\n", name.c_str(),
                  title.c_str(), written.lines, written.words, lo.lines, lo.words, reading_time(lo.words).c_str(),
                  hi.lines, hi.words, reading_time(hi.words).c_str(), routes.c_str(), choice_lines, echo_lines);
    return buf;
}

// Only leading blanks go; a title of nothing but blanks becomes "".
std::string trimmed(const std::string& t)
{
    const std::size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a);
}

} // namespace

std::string stats_report(const game_stats& g)
{
    std::ostringstream out;
    out << "Reading time at 200 words a minute (min:s). \"written\" counts every text in the files, each\n"
           "alternative once; a route is one set of options, and its lines are the ones a player reads.\n"
           "Lines that depend on a choice: \"choice\" (replies and variants), \"echo\" (echo lines).\n\n";
    char head[256];
    // Each group heading spans its columns and the blanks between them: 6 + 1 + 7 = 14 for
    // written, 6 + 1 + 7 + 1 + 6 = 21 for a route, 6 + 1 + 5 = 12 for the last pair. Change a
    // column width and its group must follow.
    std::snprintf(head, sizeof head, "%-15s %-16s %14s  %21s  %21s  %7s %12s\n", "", "", "written", "shortest route",
                  "longest route", "", "depend on");
    out << head;
    std::snprintf(head, sizeof head, "%-15s %-16s %6s %7s  %6s %7s %6s  %6s %7s %6s  %7s %6s %5s\n", "chapter",
                  "title", "lines", "words", "lines", "words", "time", "lines", "words", "time", "routes", "choice",
                  "echo");
    out << head;
    for (const chapter_stats& c : g.chapters) {
        out << row(c.object_name, trimmed(c.title) + (c.optional ? " *" : ""), c.written, c.shortest, c.longest,
                   std::to_string(c.routes), c.choice_lines, c.echo_lines);
    }
    char routes[32];
    // Prints the double as a plain whole number, without decimals or an exponent.
    std::snprintf(routes, sizeof routes, "%.0f", g.routes);
    out << row("whole game", "", g.written, g.shortest, g.longest, routes, g.choice_lines, g.echo_lines);
    out << "\n* optional (the arcade chapter): left out of the shortest route, taken on the longest.\n"
           "A chapter's shortest and longest route are over every store the story can bring to it.\n";
    return out.str();
}

} // namespace ml
