/*
 * Puts edited chapter scripts into a running game without a restart. reload_chapters loads a fresh
 * library, checks it inside a trial game_content, works out where the line on screen now stands,
 * and only then moves the new scripts over the old ones and shows the line again. frame_after_edit
 * does the placing by comparing the two scripts through frame_key. The checks that can refuse a
 * reload all come before the first write to content or the store.
 */
#include "game/live_reload.hpp"

#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

#include <algorithm>
#include <optional>

namespace ml {

namespace {

// Returns a pointer into the vector, or null when no script has that name. It stays valid only
// while the vector is not resized.
chapter_script* find_script(std::vector<chapter_script>& scripts, const std::string& object_name)
{
    const auto it = std::find_if(scripts.begin(), scripts.end(),
                                 [&](const chapter_script& s) { return s.object_name == object_name; });
    return it == scripts.end() ? nullptr : &*it;
}

// What a frame is to a writer: its kind, speaker and texts, and its label.
std::string frame_key(const chapter_script& s, int frame)
{
    std::string key;
    const auto text = [&key](const story_text& t) {
        for (const story_text::piece& p : t.pieces) {
            // The player's name is written as a fixed mark, so the key depends on the script
            // alone.
            key += p.is_name ? std::string("{name}") : p.fixed;
        }
        key += '\n';
    };
    const auto line = [&](const story_line& l) {
        key += l.speaker + '\n';
        text(l.text);
        for (const echo_case& c : l.echoes) {
            text(c.text);
        }
    };
    if (const reply_frame* r = s.reply_at(frame)) {
        // Replies start with a word and taps with a number, so the two cannot share a key. A frame
        // that is neither gets an empty key, and two such frames count as equal.
        key = "reply\n" + r->speaker + '\n';
        for (const story_text& t : r->texts) {
            text(t);
        }
        return key;
    }
    const frame_entry* e = s.tap_at(frame);
    if (e == nullptr) {
        return {};
    }
    key = std::to_string(static_cast<int>(e->type)) + '\n' + e->label + '\n';
    if (const choice_point* cp = s.choice_at(frame)) {
        key += cp->speaker + '\n';
        text(cp->question);
        for (const choice_option& o : cp->options) {
            key += o.label + '\n';
        }
    }
    line(e->line);
    for (const story_line& v : e->variants) {
        line(v);
    }
    return key;
}

// One more than the highest frame used by a tap or a reply, so gaps in the numbering are counted.
// A script with neither gives 0.
int frame_count(const chapter_script& s)
{
    const int last_tap = s.taps.empty() ? -1 : s.taps.rbegin()->first;
    const int last_reply = s.replies.empty() ? -1 : s.replies.rbegin()->first;
    return std::max(last_tap, last_reply) + 1;
}

} // namespace

int frame_after_edit(const chapter_script& before, const chapter_script& after, int frame)
{
    // A label that exists in both scripts settles the place at once, even if the text under it was
    // rewritten.
    if (const frame_entry* e = before.tap_at(frame); e != nullptr && !e->label.empty()) {
        if (const auto labelled = after.frame_of_label(e->label)) {
            return *labelled;
        }
    }
    // The lines that did not change, paired in order (a longest common run of the two scripts).
    const int n = frame_count(before);
    const int m = frame_count(after);
    if (frame < 0 || frame >= n || m == 0) {
        return -1;
    }
    std::vector<std::string> a(static_cast<std::size_t>(n));
    std::vector<std::string> b(static_cast<std::size_t>(m));
    for (int i = 0; i < n; ++i) {
        a[static_cast<std::size_t>(i)] = frame_key(before, i);
    }
    for (int j = 0; j < m; ++j) {
        b[static_cast<std::size_t>(j)] = frame_key(after, j);
    }
    // The table has one extra row and column of zeros, so reads at i + 1 and j + 1 stay inside it
    // at the ends.
    const auto at = [m](int i, int j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(m + 1) + j; };
    std::vector<int> run(static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(m + 1), 0);
    // Each cell holds the longest common run of the two tails from i and j. Filling from the end
    // means the cells it needs are ready.
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            run[at(i, j)] = a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]
                                ? run[at(i + 1, j + 1)] + 1
                                : std::max(run[at(i + 1, j)], run[at(i, j + 1)]);
        }
    }
    std::vector<int> partner(static_cast<std::size_t>(n), -1);
    // Walks the table forward to pair equal frames. With A B C before and A X B C after, the
    // partners are 0, 2 and 3, so frame 1 moves to 2.
    for (int i = 0, j = 0; i < n && j < m;) {
        if (a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]) {
            partner[static_cast<std::size_t>(i++)] = j++;
        } else if (run[at(i + 1, j)] >= run[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    if (partner[static_cast<std::size_t>(frame)] >= 0) {
        return partner[static_cast<std::size_t>(frame)];
    }
    int k = frame - 1;
    while (k >= 0 && partner[static_cast<std::size_t>(k)] < 0) {
        --k;
    }
    const int anchor = k >= 0 ? partner[static_cast<std::size_t>(k)] : -1;
    // The next unchanged line of the new script bounds the changed stretch the line stood in.
    int next = m;
    for (int i = frame + 1; i < n; ++i) {
        if (partner[static_cast<std::size_t>(i)] >= 0) {
            next = partner[static_cast<std::size_t>(i)];
            break;
        }
    }
    // With A B C edited to A Q C, frame 1 has anchor 0 and next 2, so it maps to 1. With B
    // deleted, next is 1 and the result falls back to the anchor, 0. Without an unchanged line
    // before it, the anchor is -1 and the distance gives the old number.
    const int same_distance = anchor + (frame - k);
    if (same_distance < next) {
        return same_distance;
    }
    return anchor;
}

std::vector<std::string> reload_chapters(game_content& content, world& w)
{
    chapter_library fresh = load_chapters(content.chapters_dir, content.assets);
    std::vector<std::string> errors = fresh.errors;
    for (const chapter_script& s : fresh.scripts) {
        if (find_script(content.chapters.scripts, s.object_name) == nullptr) {
            errors.push_back(s.file + ": " + s.object_name + " is a new chapter: restart the game to add it");
        }
    }
    for (const chapter_script& s : content.chapters.scripts) {
        // Reported only while there are no other errors, because a script that failed to load is
        // absent from the fresh list too and its own error explains it.
        if (find_script(fresh.scripts, s.object_name) == nullptr && errors.empty()) {
            errors.push_back(s.file + ": " + s.object_name + " is gone: the running game needs it");
        }
    }
    if (errors.empty()) {
        // The check runs on a copy, so a refused script set never touches the running content.
        game_content trial;
        trial.assets = content.assets;
        trial.config = content.config;
        trial.chapters = fresh;
        errors = check_game(trial);
    }
    if (!errors.empty()) {
        return errors;
    }
    // The running chapter's place, by its line: found in the new script before it is swapped in.
    chapter_runner* runner = w.find_first_of<chapter_runner>();
    std::optional<double> new_frame;
    if (runner != nullptr) {
        const chapter_script& before = runner->script();
        const store& s = game_store(w);
        const step_answer waiting = runner->waits(w);
        const bool asking = waiting == step_answer::wait_choice || waiting == step_answer::wait_name;
        const int frame = static_cast<int>(s.current_frame);
        const int shown = asking ? frame : frame - 1;
        const chapter_script* after = find_script(fresh.scripts, before.object_name);
        // Only a whole frame number can be matched to a line; with a fractional one the stored
        // value is left alone.
        if (shown >= 0 && after != nullptr && static_cast<double>(frame) == s.current_frame) {
            const int there = frame_after_edit(before, *after, shown);
            // Only onto a frame of the same kind: a question stays a question, a line a line.
            const bool same_kind = there >= 0 && (before.reply_at(shown) != nullptr) == (after->reply_at(there) != nullptr) &&
                                   (before.tap_at(shown) == nullptr ||
                                    (after->tap_at(there) != nullptr && after->tap_at(there)->type == before.tap_at(shown)->type));
            if (same_kind) {
                new_frame = asking ? there : there + 1;
            }
        }
    }
    // In place: the chapter objects and the kind table hold these very scripts.
    for (chapter_script& s : fresh.scripts) {
        *find_script(content.chapters.scripts, s.object_name) = std::move(s);
    }
    if (new_frame) {
        game_store(w).current_frame = *new_frame;
    }
    // The running chapter shows its place from the new script: nothing plays, nothing moves on.
    if (chapter_runner* c = w.find_first_of<chapter_runner>()) {
        c->show_current(w);
    }
    return {};
}

} // namespace ml
