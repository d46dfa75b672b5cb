/*
 * Reads chapter scripts from text into chapter_script values, gathering errors by line instead of
 * stopping at the first. load_chapters lists the folder, load_chapter_files reads each file, and
 * parse_chapter gives its text to a parser that takes it line by line: header lines, then frame
 * lines, each opening a frame that the sub-lines below it fill. These steps share the open frame,
 * the next frame number and the latest choice, so finish_frame has to close one frame before
 * another opens. Tests that name a choice wait until the end, when all labels are known. A script
 * with an error is not handed out.
 */
#include "game/chapters/chapter_loader.hpp"

#include "game/runtime/regular_file.hpp"

#include "game/names.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/nearest_name.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace ml {

// Cuts the text at each {name} into fixed pieces and name slots. "Hi {name}!" gives "Hi ", a slot
// and "!"; "{name}" alone gives just the slot, because empty fixed parts are dropped, and an empty
// text gives no pieces at all.
story_text parse_story_text(std::string_view text)
{
    story_text out;
    constexpr std::string_view marker = "{name}";
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(marker, start);
        const std::string_view fixed = text.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                                      : at - start);
        if (!fixed.empty()) {
            out.pieces.push_back({std::string(fixed), false});
        }
        if (at == std::string_view::npos) {
            break;
        }
        out.pieces.push_back({{}, true});
        start = at + marker.size();
    }
    return out;
}

namespace {

// Far beyond any real chapter, and small enough that frame arithmetic cannot overflow.
constexpr long long max_frame = 100000;
// parse_whole gets these limits as its upper bounds, so the later casts to int keep the value.
constexpr long long max_backdrop = 9999;
constexpr long long max_chapter_number = 9999;

// Holds the state of one run over one script. run moves the script and the warnings out at its
// end, so each text needs a parser of its own.
class parser {
public:
    parser(std::string_view file, const asset_catalog& assets) : m_file(file), m_assets(assets) {}

    chapter_load run(std::string_view text);

private:
    using words = std::vector<scanned_word>;

    void error(int line, const std::string& message)
    {
        m_errors.emplace_back(line, m_file + ":" + std::to_string(line) + ": " + message);
        // An error while a frame is open marks that frame as refused. finish_frame then skips its
        // count checks, which would only follow from the line already reported.
        m_sub_refused = m_sub_refused || m_open != open_kind::none;
    }
    // Warnings stay apart from the errors: they do not hold the script back, and they keep the
    // order in which they were found.
    void warning(int line, const std::string& message)
    {
        m_warnings.push_back(m_file + ":" + std::to_string(line) + ": warning: " + message);
    }
    void header(int line, const words& w);
    void frame(int line, words w);
    bool add_label(int line, const std::string& word);
    void resolve_choice_tests();
    std::vector<std::string> sound_names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, sound] : m_assets.sounds()) {
            out.push_back(name);
        }
        return out;
    }
    void choice_option_rest(int line, const words& w, choice_option& o);
    void sub_line(int line, const words& w);
    bool speaker_ok(int line, const std::string& key);
    // Reads "[bg N] [music NAME loop|once] "text"" from w[i]; false after reporting an error.
    // With `no_text` given, the text may be left out (an echo line), which sets it.
    bool line_body(int line, const words& w, std::size_t i, story_line& out, bool* no_text = nullptr);
    void echo_line(int line, const words& w, story_line& out);
    std::optional<echo_test> echo_comparison(int line, const std::vector<scanned_word>& tokens, std::size_t& i);
    void finish_frame();
    void finish(int last_line);
    int option_index(int line, const std::string& letter, std::size_t expected);

    std::string m_file;
    // Held by reference, so the catalog must outlive the parser.
    const asset_catalog& m_assets;
    std::vector<std::pair<int, std::string>> m_errors; // by line, sorted at the end
    std::vector<std::string> m_warnings;
    chapter_script m_script;
    std::set<std::string> m_uncast;
    std::set<std::string> m_seen_header;
    // Once set it stays set, so a header key below the first frame line is no longer read as a
    // header.
    bool m_in_frames = false;
    // The number that a frame without one takes. It only grows, even when a written number is too
    // low.
    int m_next_frame = 0;
    int m_end_line = 0;
    int m_exit_line = 0;
    std::optional<int> m_end;
    std::optional<int> m_exit;
    // The frame being read, while it may take sub-lines.
    // `broken`: a frame line that could not be read; the lines under it are not read either.
    enum class open_kind { none, choice, reply, variant, echo, broken };
    open_kind m_open = open_kind::none;
    // A line under the open frame was refused: its counts would only repeat that error.
    bool m_sub_refused = false;
    // Frames whose own line or sub-lines were refused. Checks that compare a reply or variant with
    // its choice pass over them, as the choice's option count cannot be relied on.
    std::set<int> m_refused_frames;
    int m_open_frame = 0;
    int m_open_line = 0;
    // -1 until the first choice is read. Variants and choice tests are measured against this
    // frame.
    int m_last_choice = -1;
    int m_last_choice_line = 0;
    bool m_echo_default = false;
    int m_echo_ifs = 0; // if lines read, counting those refused
    // Labels on lines of their own, waiting for the frame below them.
    std::vector<std::pair<std::string, int>> m_pending_labels;
    std::map<std::string, int> m_label_lines;
    // "choice NAME" tests, resolved once every label is known.
    struct choice_ref {
        int line = 0;
        int frame = 0;
        // The test is found again by its place, the case within the frame's echoes and the test
        // within that case, because both vectors still grow while the file is read.
        std::size_t echo_case = 0;
        std::size_t test = 0;
        int latest_choice = -1; // the latest choice before the echo, or -1
    };
    std::vector<choice_ref> m_choice_refs;
};

// Only fields held as double can take an option's effect, so only these are suggested for a
// misspelt one.
std::vector<std::string> number_fields()
{
    std::vector<std::string> out;
    for (const store_field& f : store_fields()) {
        if (std::holds_alternative<double store::*>(f.member)) {
            out.push_back(f.name);
        }
    }
    return out;
}

std::vector<std::string> all_fields()
{
    std::vector<std::string> out;
    for (const store_field& f : store_fields()) {
        out.push_back(f.name);
    }
    return out;
}

// Decides which words open a frame, and feeds the suggestions for misspelt ones. A kind added here
// also needs its branch in parser::frame, or it is reported there as unknown.
const std::vector<std::string>& entry_kinds()
{
    static const std::vector<std::string> kinds{"line", "looks", "name", "choice", "reply", "variant", "end", "exit"};
    return kinds;
}

// A quoted word does not count, so a text that happens to be "end" cannot open a frame.
bool is_entry_kind(const scanned_word& w)
{
    const auto& kinds = entry_kinds();
    return !w.quoted && std::find(kinds.begin(), kinds.end(), w.text) != kinds.end();
}

bool is_label_word(const scanned_word& w)
{
    return !w.quoted && w.text.starts_with("@");
}

// Accepts story, the cast and the names declared with uncast. Callers ignore the result: an
// unknown speaker is reported, and the rest of the line is still checked.
bool parser::speaker_ok(int line, const std::string& key)
{
    if (key == "story" || find_cast(key) != nullptr || m_uncast.count(key) != 0) {
        return true;
    }
    std::vector<std::string> known{"story"};
    for (const cast_member& m : cast()) {
        known.emplace_back(m.key);
    }
    known.insert(known.end(), m_uncast.begin(), m_uncast.end());
    error(line, "unknown speaker '" + key + "' (story, player, a cast name, or one declared with uncast)" +
                    did_you_mean(key, known));
    return false;
}

// Reads one line above the first frame: a key and exactly one value. Values are checked as they
// are stored; a value stored in spite of an error does no harm, since the error keeps the whole
// script from being handed out.
void parser::header(int line, const words& w)
{
    const std::string& key = w[0].text;
    static const std::set<std::string> keys{"chapter", "scene", "number", "next", "label", "title", "music", "uncast"};
    if (keys.count(key) == 0) {
        std::vector<std::string> known(keys.begin(), keys.end());
        known.insert(known.end(), entry_kinds().begin(), entry_kinds().end());
        error(line, "unknown line '" + key + "' before the first frame" + did_you_mean(key, known));
        return;
    }
    if (w.size() != 2) {
        error(line, key + " takes one value");
        return;
    }
    // The key is entered before its value is checked, so a bad value is not reported a second time
    // as a missing header line. uncast skips this, as a script may declare several names.
    if (key != "uncast" && !m_seen_header.insert(key).second) {
        error(line, key + " given twice");
        return;
    }
    const std::string& v = w[1].text;
    m_script.header_lines[key] = line;
    const bool quoted_key = key == "label" || key == "title";
    // label and title are free text and must be quoted; the other keys take names or numbers and
    // must be bare.
    if (quoted_key != w[1].quoted) {
        error(line, quoted_key ? key + " takes a quoted text" : key + " takes a bare word");
        return;
    }
    if (key == "chapter") {
        m_script.object_name = v;
    } else if (key == "scene") {
        m_script.scene = v;
    } else if (key == "next") {
        m_script.next_scene = v;
    } else if (key == "label") {
        m_script.chapter_number = v;
    } else if (key == "title") {
        m_script.chapter_title = v;
    } else if (key == "music") {
        if (m_assets.sound(v) == nullptr) {
            error(line, "unknown sound '" + v + "'" + did_you_mean(v, sound_names()));
        }
        m_script.opening_music = v;
    } else if (key == "number") {
        // none leaves the number unset but still counts as giving the line, which finish requires.
        if (v != "none") {
            const auto n = parse_whole(v, 0, max_chapter_number);
            if (!n) {
                error(line, "number takes a whole number from 0 to " + std::to_string(max_chapter_number) + ", or none");
            } else {
                m_script.number = static_cast<int>(*n);
            }
        }
    } else if (key == "uncast") {
        if (find_cast(v) != nullptr || v == "story") {
            error(line, "'" + v + "' is already a speaker");
        }
        m_uncast.insert(v);
    }
}

// Reads the optional settings up to the first quoted word, then the text. From `bg 3 music rain
// loop "Hi"`, bg takes two words, music takes three, and "Hi" must be the last word. A setting
// given twice keeps its later value.
bool parser::line_body(int line, const words& w, std::size_t i, story_line& out, bool* no_text)
{
    while (i < w.size() && !w[i].quoted) {
        const std::string& word = w[i].text;
        // The length test comes first, so a bg with nothing after it falls through to the
        // "unexpected" error instead of reading past the end.
        if (word == "bg" && i + 1 < w.size()) {
            const auto n = parse_whole(w[i + 1].text, 0, max_backdrop);
            if (!n) {
                error(line, "bg takes a whole number from 0 to " + std::to_string(max_backdrop));
                return false;
            }
            const int index = static_cast<int>(*n);
            // A number in range is not enough: the catalog must have a sprite for that backdrop.
            if (m_assets.sprite(backdrop_sprite(index)) == nullptr) {
                error(line, "unknown backdrop " + std::to_string(index));
                return false;
            }
            out.backdrop = index;
            i += 2;
        } else if (word == "music" && i + 2 < w.size()) {
            const std::string& mode = w[i + 2].text;
            if (mode != "loop" && mode != "once") {
                error(line, "music takes a sound and loop or once");
                return false;
            }
            if (m_assets.sound(w[i + 1].text) == nullptr) {
                error(line, "unknown sound '" + w[i + 1].text + "'" + did_you_mean(w[i + 1].text, sound_names()));
                return false;
            }
            out.music = music_change{w[i + 1].text, mode == "loop"};
            i += 3;
        } else {
            error(line, "unexpected '" + word + "' (bg N, music NAME loop|once, then the text in quotes)");
            return false;
        }
    }
    // The words ran out before any quoted text. For a plain line that means an echo; other callers
    // pass no pointer and get the missing text error below.
    if (i == w.size() && no_text != nullptr) {
        *no_text = true;
        return true;
    }
    if (i + 1 != w.size()) {
        error(line, i == w.size() ? "missing text in quotes" : "nothing may follow the text");
        return false;
    }
    out.text = parse_story_text(w[i].text);
    return true;
}

// Turns a letter into its index, a being 0, and requires it to equal the number of options read so
// far. With one option read, "b" gives 1 and passes, while "c" gives 2 and is reported as out of
// order. Returns -1 after an error.
int parser::option_index(int line, const std::string& letter, std::size_t expected)
{
    // A character before 'a' makes the difference negative, which turns into a huge unsigned
    // value, and a longer word becomes 99. Both fail the test below.
    const std::size_t k = letter.size() == 1 ? static_cast<std::size_t>(letter[0] - 'a') : 99;
    if (k > 2) {
        error(line, "expected an option letter a, b or c");
        return -1;
    }
    if (k != expected) {
        error(line, "option " + letter + " out of order (expected " + std::string(1, static_cast<char>('a' + expected)) + ")");
        return -1;
    }
    return static_cast<int>(k);
}

// Closes the open frame and makes the checks that need all its sub-lines. With no frame open it
// has nothing to check, so it can be called before any new frame and at the end.
void parser::finish_frame()
{
    if (m_sub_refused) {
        m_refused_frames.insert(m_open_frame);
        m_open = open_kind::none;
        m_sub_refused = false;
        return;
    }
    if (m_open == open_kind::choice) {
        const choice_point& cp = m_script.choices[m_open_frame];
        if (cp.options.size() < 2) {
            error(m_open_line, "a choice needs two or three options");
        }
    } else if (m_open == open_kind::reply) {
        const reply_frame& r = m_script.replies[m_open_frame];
        // A reply belongs to the choice on the frame just before it. When there is none, frame has
        // already reported that, so only the number of texts is compared here.
        const auto it = m_script.choices.find(m_open_frame - 1);
        if (it != m_script.choices.end() && r.texts.size() != it->second.options.size() &&
            m_refused_frames.count(it->first) == 0) {
            error(m_open_line, "the reply has " + std::to_string(r.texts.size()) + " texts for " +
                                   std::to_string(it->second.options.size()) + " options");
        }
    } else if (m_open == open_kind::echo) {
        if (m_echo_ifs == 0) {
            error(m_open_line, "a line without a text is an echo: give it if lines and an else line below");
        } else if (!m_echo_default) {
            error(m_open_line, "the echo has no else line: the text shown when no condition holds");
        }
    } else if (m_open == open_kind::variant) {
        const frame_entry& e = m_script.taps[m_open_frame];
        // A variant answers the latest choice, however many frames back. After a choice with three
        // options at frame 4, a variant with two lines at frame 9 is reported here.
        const auto it = m_script.choices.find(m_last_choice);
        if (it != m_script.choices.end() && e.variants.size() != it->second.options.size() &&
            m_refused_frames.count(it->first) == 0) {
            error(m_open_line, "the variant has " + std::to_string(e.variants.size()) + " lines for " +
                                   std::to_string(it->second.options.size()) + " options of the choice at frame " +
                                   std::to_string(m_last_choice));
        }
    }
    m_open = open_kind::none;
}

// Checks a label and keeps it waiting for the frame that it names. A name cannot start with a
// digit, which lets resolve_choice_tests read a number as a frame and anything else as a label.
bool parser::add_label(int line, const std::string& word)
{
    const std::string name = word.substr(1);
    // The cast to unsigned char is needed because the character tests are undefined for negative
    // values, which bytes outside ASCII can have.
    const bool readable = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                          std::all_of(name.begin(), name.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                          });
    if (!readable) {
        error(line, "a label is @ and a name of letters, digits and _, starting with a letter, like @harbour");
        return false;
    }
    // emplace keeps the first entry when the name is already there, so the message can point to
    // the line where it was first given.
    const auto [it, added] = m_label_lines.emplace(name, line);
    if (!added) {
        error(line, "label @" + name + " is given twice (first at line " + std::to_string(it->second) + ")");
        return false;
    }
    m_pending_labels.emplace_back(name, line);
    return true;
}

// A frame line: [number] [@label ...] kind ..., or labels alone for the frame
// below. A frame without a number takes the next one.
void parser::frame(int line, words w)
{
    std::optional<int> written;
    const char first = w[0].quoted ? ' ' : w[0].text[0];
    if (first >= '0' && first <= '9') {
        const auto n = parse_whole(w[0].text, 0, max_frame);
        if (!n) {
            finish_frame();
            // Two messages for one failure: a number outside the range is told the range, and a
            // word that merely begins with a digit is told that a number belongs there.
            error(line, parse_number(w[0].text) ? "a frame number runs from 0 to " + std::to_string(max_frame)
                                                : "a frame starts with its number");
            return;
        }
        written = static_cast<int>(*n);
        w.erase(w.begin());
    }
    while (!w.empty() && is_label_word(w.front())) {
        add_label(line, w.front().text);
        w.erase(w.begin());
    }
    // The previous frame stays open here, since no new one has begun. A number without a kind does
    // go on, and gets the missing kind error below.
    if (w.empty() && !written) {
        return; // the labels name the frame below
    }
    finish_frame();
    // Broken until the kind has been read in full. Each early return below thus leaves a frame
    // whose sub-lines are skipped silently, and errors from here on mark this frame as refused.
    m_open = open_kind::broken;
    const int f = written.value_or(m_next_frame);
    m_open_frame = f;
    m_open_line = line;
    if (f != m_next_frame) {
        error(line, f < m_next_frame ? "frame " + std::to_string(f) + " repeated or out of order"
                                     : "frame " + std::to_string(m_next_frame) + " missing");
    }
    // Reading goes on from the written number, so one gap gives one error. If 7 is expected and 9
    // is written, frame 7 is reported missing and the next is 10; if 5 is written, the next stays
    // 7.
    m_next_frame = std::max(m_next_frame, f + 1);
    for (const auto& [name, label_line] : m_pending_labels) {
        m_script.labels.emplace(name, f);
    }
    // Every waiting label leads to this frame, but the entry itself carries only the first of
    // them.
    const std::string label = m_pending_labels.empty() ? std::string() : m_pending_labels.front().first;
    m_pending_labels.clear();
    if (m_exit) {
        error(line, "frame after the exit frame");
    }
    // Checked from the frame after the choice. A choice with no frame after it is caught in
    // finish.
    if (m_script.choices.count(f - 1) != 0 && (w.empty() || w[0].text != "reply")) {
        error(line, "the frame after a choice must be its reply");
    }
    if (w.empty()) {
        error(line, "missing entry kind");
        return;
    }
    // From here on w[0] is the frame's number (or where it would stand).
    w.insert(w.begin(), scanned_word{std::to_string(f), false});
    const std::string kind = w[1].text;
    frame_entry e;
    e.frame = f;
    e.source_line = line;
    e.label = label;
    if (kind == "line" || kind == "looks" || kind == "name") {
        const bool is_line = kind == "line";
        e.type = is_line ? frame_entry::kind::line
                         : (kind == "looks" ? frame_entry::kind::look_chooser : frame_entry::kind::name_prompt);
        // Counted with the frame number in front: number, kind and speaker make three words. Only
        // a line may stop there, as an echo; looks and name need their text as the fourth.
        if (w.size() < (is_line ? 3u : 4u)) {
            error(line, kind + " takes a speaker and a text");
            return;
        }
        e.line.speaker = w[2].text;
        speaker_ok(line, e.line.speaker);
        bool echo = false;
        if (!line_body(line, w, 3, e.line, is_line ? &echo : nullptr)) {
            return;
        }
        if (e.type != frame_entry::kind::line && (e.line.backdrop || e.line.music)) {
            error(line, kind + " takes no backdrop or music");
        }
        // Stored before any sub-line is read, because echo_line fills the entry in place in taps.
        m_script.taps[f] = std::move(e);
        // A line with its own text takes no sub-lines, so one below it is reported as misplaced.
        m_open = open_kind::none;
        if (echo) {
            m_open = open_kind::echo;
            m_echo_default = false;
            m_echo_ifs = 0;
        }
    } else if (kind == "choice") {
        if (w.size() != 4 || !w[3].quoted) {
            error(line, "choice takes a speaker and the question in quotes");
            return;
        }
        choice_point cp;
        cp.frame = f;
        cp.speaker = w[2].text;
        speaker_ok(line, cp.speaker);
        cp.question = parse_story_text(w[3].text);
        e.type = frame_entry::kind::choice;
        // The entry carries just the speaker. The question and the options live in choices under
        // the same frame number.
        e.line.speaker = cp.speaker;
        m_script.taps[f] = std::move(e);
        m_script.choices[f] = std::move(cp);
        m_open = open_kind::choice;
        m_last_choice = f;
        m_last_choice_line = line;
    } else if (kind == "reply") {
        if (w.size() != 3) {
            error(line, "reply takes one speaker, then a text per option on the lines below");
            return;
        }
        // If the frame before was meant as a choice but refused, its own error is enough, and the
        // reply is not blamed as well.
        if (m_script.choices.count(f - 1) == 0 && m_refused_frames.count(f - 1) == 0) {
            error(line, "a reply must come right after its choice");
        }
        reply_frame r;
        r.frame = f;
        r.source_line = line;
        r.speaker = w[2].text;
        speaker_ok(line, r.speaker);
        // A reply is stored in replies alone and gets no entry in taps.
        m_script.replies[f] = std::move(r);
        m_open = open_kind::reply;
    } else if (kind == "variant") {
        if (w.size() != 2) {
            error(line, "variant takes its lines, one per option, on the lines below");
            return;
        }
        if (m_last_choice < 0) {
            error(line, "a variant needs a choice before it");
        }
        e.type = frame_entry::kind::variant;
        m_script.taps[f] = std::move(e);
        m_open = open_kind::variant;
    } else if (kind == "end" || kind == "exit") {
        if (w.size() != 2) {
            error(line, kind + " takes nothing more");
        }
        e.type = kind == "end" ? frame_entry::kind::end : frame_entry::kind::exit;
        e.line.speaker = "story";
        if (kind == "end") {
            if (m_end) {
                error(line, "a second end frame");
            }
            m_end = f;
            m_end_line = line;
        } else {
            // A second exit needs no test here: any frame after the first exit, another exit
            // included, was reported above.
            m_exit = f;
            m_exit_line = line;
        }
        m_script.taps[f] = std::move(e);
        m_open = open_kind::none;
    } else {
        error(line, "unknown entry kind '" + kind + "' (line, choice, reply, variant, looks, name, end, exit)" +
                        did_you_mean(kind, entry_kinds()));
        return;
    }
}

// Reads the label, then notes and effects in any order. `a "Kiss" chris_love +1 note "Noted"`
// gives the label "Kiss", one effect of 1 and the notification "Noted". A later note replaces an
// earlier one.
void parser::choice_option_rest(int line, const words& w, choice_option& o)
{
    if (w.size() < 2 || !w[1].quoted) {
        error(line, "an option takes its label in quotes");
        return;
    }
    o.label = w[1].text;
    for (std::size_t i = 2; i < w.size();) {
        if (w[i].text == "note" && !w[i].quoted) {
            if (i + 1 >= w.size() || !w[i + 1].quoted) {
                error(line, "note takes a text in quotes");
                return;
            }
            o.notification = w[i + 1].text;
            i += 2;
            continue;
        }
        if (i + 1 >= w.size()) {
            error(line, "an effect is a field and a signed amount, like chris_love +1");
            return;
        }
        const store_field* f = find_store_field(w[i].text);
        if (f == nullptr || !std::holds_alternative<double store::*>(f->member)) {
            error(line, "unknown number field '" + w[i].text + "'" + did_you_mean(w[i].text, number_fields()));
            return;
        }
        const std::string& amount = w[i + 1].text;
        const auto a = parse_number(amount);
        // The sign must be written out: "+2" and "-2" pass, while a bare "2" is refused although
        // it is a number.
        if (!a || amount.empty() || (amount[0] != '+' && amount[0] != '-')) {
            error(line, "the amount of " + w[i].text + " must be signed, like +1 or -1");
            return;
        }
        o.effects.push_back({w[i].text, *a});
        i += 2;
    }
}

// Hands a line that opens no frame to the frame above it; the kind of that frame decides how the
// words are read.
void parser::sub_line(int line, const words& w)
{
    // Labels on a line of their own were followed by a sub-line instead of a frame. They are
    // dropped after the report, so that they do not attach to a later frame or get reported again
    // at the end.
    if (!m_pending_labels.empty()) {
        error(m_pending_labels.front().second, "a label stands right before its frame line, or at its start");
        m_pending_labels.clear();
    }
    // A word that is no option letter and no if / else, outside an echo: a frame line with a misspelt kind.
    const std::string& head = w[0].text;
    if (!w[0].quoted && head.size() > 1 && head != "if" && head != "else" && m_open != open_kind::echo) {
        finish_frame();
        error(line, "unknown entry kind '" + head + "' (line, choice, reply, variant, looks, name, end, exit)" +
                        did_you_mean(head, entry_kinds()));
        return;
    }
    switch (m_open) {
    // The frame line has its own error already, so the lines under it pass without another.
    case open_kind::broken: return;
    case open_kind::none:
        error(line, "an option line belongs under a choice, reply or variant frame; an if or else line under a line "
                    "without a text");
        return;
    case open_kind::choice: {
        choice_point& cp = m_script.choices[m_open_frame];
        const int k = option_index(line, w[0].text, cp.options.size());
        if (k < 0) {
            return;
        }
        // The option takes its place even when the rest of its line cannot be read.
        choice_option o;
        // The letter's index k gives both values: for b, k is 1, the button is "button_choice_b"
        // and temp_choice is 1. Choice tests compare against that number once they are resolved.
        o.button = std::string("button_choice_") + static_cast<char>('a' + k);
        o.temp_choice = k;
        choice_option_rest(line, w, o);
        cp.options.push_back(std::move(o));
        return;
    }
    case open_kind::reply: {
        reply_frame& r = m_script.replies[m_open_frame];
        if (option_index(line, w[0].text, r.texts.size()) < 0) {
            return;
        }
        if (w.size() != 2 || !w[1].quoted) {
            error(line, "a reply option takes one text in quotes");
            // An empty text holds the place, so that the next letter is not reported as out of
            // order too.
            r.texts.emplace_back();
            return;
        }
        r.texts.push_back(parse_story_text(w[1].text));
        return;
    }
    case open_kind::echo: echo_line(line, w, m_script.taps[m_open_frame].line); return;
    case open_kind::variant: {
        frame_entry& e = m_script.taps[m_open_frame];
        if (option_index(line, w[0].text, e.variants.size()) < 0) {
            return;
        }
        story_line l;
        if (w.size() < 3) {
            error(line, "a variant takes a speaker and a text");
        } else {
            l.speaker = w[1].text;
            speaker_ok(line, l.speaker);
            line_body(line, w, 2, l);
        }
        // Added even when the line could not be read, for the same reason: the letters after it
        // keep their order.
        e.variants.push_back(std::move(l));
        return;
    }
    }
}

namespace {

// Splits bare words at comparison signs, so "chris_love>=1" reads like "chris_love >= 1".
std::vector<scanned_word> condition_tokens(const std::vector<scanned_word>& w, std::size_t from, std::size_t to)
{
    // Takes the words from `from` up to but not including `to`. Each bare word is cut wherever it
    // changes between sign and other characters: "chris_love>=1" gives "chris_love", ">=" and "1".
    // Signs in a row stay together, so ">==" is one token, which compare_of then refuses.
    std::vector<scanned_word> out;
    for (std::size_t i = from; i < to; ++i) {
        // Quoted words pass through whole, so an option such as "A = B" is not cut at its sign.
        if (w[i].quoted) {
            out.push_back(w[i]);
            continue;
        }
        const std::string& t = w[i].text;
        std::size_t start = 0;
        while (start < t.size()) {
            const bool sign = std::string_view("<>=!").find(t[start]) != std::string_view::npos;
            std::size_t end = start;
            while (end < t.size() && (std::string_view("<>=!").find(t[end]) != std::string_view::npos) == sign) {
                ++end;
            }
            out.push_back({t.substr(start, end - start), false});
            start = end;
        }
    }
    return out;
}

// Matches the whole sign only; a single "=" or a reversed "=>" gives nothing.
std::optional<echo_test::compare> compare_of(const std::string& sign)
{
    using c = echo_test::compare;
    static const std::pair<const char*, c> signs[] = {{"==", c::equal}, {"!=", c::not_equal}, {"<", c::less},
                                                       {"<=", c::less_equal}, {">", c::greater}, {">=", c::greater_equal}};
    for (const auto& [text, op] : signs) {
        if (sign == text) {
            return op;
        }
    }
    return std::nullopt;
}

} // namespace

// Reads one test starting at token i and moves i past it, so the caller can look for what follows.
// After reporting an error it returns nothing, and the caller drops the whole line.
std::optional<echo_test> parser::echo_comparison(int line, const std::vector<scanned_word>& tokens, std::size_t& i)
{
    if (!tokens[i].quoted && tokens[i].text == "choice") {
        // choice NAME == "Option": resolved against the labels at the end of the file.
        const bool readable = i + 4 <= tokens.size() && !tokens[i + 1].quoted && !tokens[i + 2].quoted &&
                              (tokens[i + 2].text == "==" || tokens[i + 2].text == "!=") && tokens[i + 3].quoted;
        if (!readable) {
            error(line, "cannot read the condition: a choice test is choice, its label, == or != and an option in "
                        "quotes, like choice harbour == \"Kiss\"");
            return std::nullopt;
        }
        echo_test t;
        t.field = "temp_choice";
        t.op = tokens[i + 2].text == "==" ? echo_test::compare::equal : echo_test::compare::not_equal;
        // Stands for "not resolved yet". Real options count from 0, so a value still below 0 in
        // resolve_choice_tests means that no option matched.
        t.value = -1.0;
        // The label may be written with or without its @; it is kept without, as labels are
        // stored.
        t.choice = tokens[i + 1].text.starts_with("@") ? tokens[i + 1].text.substr(1) : tokens[i + 1].text;
        t.option = tokens[i + 3].text;
        i += 4;
        return t;
    }
    if (i + 3 > tokens.size()) {
        error(line, "cannot read the condition: each test is a field, a comparison and a value, like chris_love >= 1");
        return std::nullopt;
    }
    const scanned_word& name = tokens[i];
    const scanned_word& sign = tokens[i + 1];
    const scanned_word& value = tokens[i + 2];
    i += 3;
    const store_field* f = name.quoted ? nullptr : find_store_field(name.text);
    if (f == nullptr) {
        error(line, "unknown field '" + name.text + "' in the condition" + did_you_mean(name.text, all_fields()));
        return std::nullopt;
    }
    const auto op = sign.quoted ? std::nullopt : compare_of(sign.text);
    if (!op) {
        error(line, "cannot read the condition: '" + sign.text + "' is not a comparison (==, !=, <, <=, >, >=)");
        return std::nullopt;
    }
    echo_test t;
    t.field = name.text;
    t.op = *op;
    // Only a warning, because the test is still valid: with two or more choices above, it may just
    // be answering another one than the writer had in mind.
    if (name.text == "temp_choice" && m_script.choices.size() >= 2) {
        warning(line, "temp_choice holds only the latest of the " + std::to_string(m_script.choices.size()) +
                          " choices before this line (line " + std::to_string(m_last_choice_line) +
                          "); name the one it answers, like choice harbour == \"Kiss\"");
    }
    // The type of the field decides what it may be compared with: a bare number for a double, a
    // quoted text otherwise.
    if (std::holds_alternative<double store::*>(f->member)) {
        const auto n = value.quoted ? std::nullopt : parse_number(value.text);
        if (!n) {
            error(line, "cannot read the condition: " + name.text + " is a number, so compare it with a number");
            return std::nullopt;
        }
        t.value = *n;
    } else {
        if (!value.quoted) {
            error(line, "cannot read the condition: " + name.text + " is a text, so compare it with a text in quotes");
            return std::nullopt;
        }
        if (*op != echo_test::compare::equal && *op != echo_test::compare::not_equal) {
            error(line, "cannot read the condition: a text compares only with == or !=");
            return std::nullopt;
        }
        t.value = value.text;
    }
    return t;
}

// Reads one if or else line of the open echo. Cases are added to the line's echoes in written
// order, and the else text becomes the text of the line itself.
void parser::echo_line(int line, const words& w, story_line& out)
{
    const std::string& head = w[0].text;
    if (w[0].quoted || (head != "if" && head != "else")) {
        error(line, "an echo line starts with if or else");
        return;
    }
    if (head == "if") {
        // Counted before the other checks, so that an if line refused below still counts and the
        // else after it is not reported as having none before it.
        ++m_echo_ifs;
    }
    if (w.size() < 2 || !w.back().quoted) {
        error(line, "an echo line ends with its text in quotes");
        return;
    }
    if (m_echo_default) {
        error(line, "nothing may follow the else line of an echo");
        return;
    }
    if (head == "else") {
        if (w.size() != 2) {
            error(line, "else takes only the text");
            return;
        }
        if (m_echo_ifs == 0) {
            error(line, "an echo needs an if line before its else");
        }
        m_echo_default = true;
        out.text = parse_story_text(w[1].text);
        return;
    }
    // Leaves out the leading if and the closing text. `if "Hello"` therefore has no tokens and is
    // refused as lacking a condition.
    const std::vector<scanned_word> tokens = condition_tokens(w, 1, w.size() - 1);
    if (tokens.empty()) {
        error(line, "if takes a condition before the text, like chris_love >= 1");
        return;
    }
    echo_case c;
    c.source_line = line;
    c.text = parse_story_text(w.back().text);
    std::size_t i = 0;
    while (true) {
        std::optional<echo_test> t = echo_comparison(line, tokens, i);
        if (!t) {
            return;
        }
        if (!t->choice.empty()) {
            // Notes the place that the test is about to take: neither the test nor its case has
            // been added yet, so the current sizes are their indexes. The latest choice is noted
            // now because later frames will change it.
            m_choice_refs.push_back({line, m_open_frame, out.echoes.size(), c.tests.size(), m_last_choice});
        }
        c.tests.push_back(std::move(*t));
        if (i == tokens.size()) {
            break;
        }
        if (tokens[i].quoted || tokens[i].text != "and") {
            error(line, "cannot read the condition: expected 'and' or the text, not '" + tokens[i].text + "'");
            return;
        }
        ++i;
    }
    out.echoes.push_back(std::move(c));
}

// Gives each choice test its number, by finding the frame its name stands for and then the option
// with the quoted label. Running after all frames are read lets it tell a label further down from
// one that does not exist.
void parser::resolve_choice_tests()
{
    std::vector<std::string> known;
    for (const auto& [name, frame] : m_script.labels) {
        known.push_back(name);
    }
    for (const choice_ref& r : m_choice_refs) {
        frame_entry& e = m_script.taps[r.frame];
        if (r.echo_case >= e.line.echoes.size() || r.test >= e.line.echoes[r.echo_case].tests.size()) {
            continue; // the rest of its line was refused
        }
        echo_test& t = e.line.echoes[r.echo_case].tests[r.test];
        std::optional<int> target;
        // A number names the frame directly, so `choice 4 == "Kiss"` works for a choice without a
        // label.
        if (const auto n = parse_whole(t.choice, 0, max_frame)) {
            target = static_cast<int>(*n);
        } else if (const auto it = m_script.labels.find(t.choice); it != m_script.labels.end()) {
            target = it->second;
        } else {
            error(r.line, "unknown label @" + t.choice + did_you_mean(t.choice, known));
            continue;
        }
        const auto cp = m_script.choices.find(*target);
        if (cp == m_script.choices.end()) {
            error(r.line, "frame " + std::to_string(*target) + " (choice " + t.choice + ") is not a choice");
            continue;
        }
        // Only the latest answer is kept, so an echo cannot look further back. With choices at
        // frames 4 and 9, an echo at frame 12 that names frame 4 is refused, and the message
        // points to frame 9.
        if (*target != r.latest_choice) {
            error(r.line, *target > r.frame
                              ? "the choice " + t.choice + " comes after this line; an echo answers a choice before it"
                              : "the choice " + t.choice + " is not the latest before this line: the choice at frame " +
                                    std::to_string(r.latest_choice) + " (line " +
                                    std::to_string(m_script.line_of_frame(r.latest_choice)) +
                                    ") comes between, and only the latest one's answer is kept");
            continue;
        }
        std::vector<std::string> labels;
        for (const choice_option& o : cp->second.options) {
            if (o.label == t.option) {
                // For options "Wait" and "Kiss", a test for "Kiss" gets the value 1. The loop runs
                // on to collect all labels for the message, so of two equal labels the later one
                // counts.
                t.value = static_cast<double>(o.temp_choice);
            }
            labels.push_back(o.label);
        }
        if (std::get<double>(t.value) < 0) {
            std::string all;
            for (const std::string& l : labels) {
                all += (all.empty() ? "" : ", ") + std::string("\"") + l + "\"";
            }
            error(r.line, "the choice " + t.choice + " has no option \"" + t.option + "\" (" + all + ")" +
                              did_you_mean(t.option, labels));
        }
    }
}

// Makes the checks that need the whole file. The last frame is closed first, as no further frame
// line will do it.
void parser::finish(int last_line)
{
    finish_frame();
    for (const auto& [name, line] : m_pending_labels) {
        error(line, "label @" + name + " names no frame: a frame line must follow it");
    }
    resolve_choice_tests();
    for (const char* key : {"chapter", "scene", "number", "next", "label", "title", "music"}) {
        if (m_seen_header.count(key) == 0) {
            error(1, std::string("missing header line '") + key + "'");
        }
    }
    if (!m_end) {
        error(last_line, "no end frame");
    }
    if (!m_exit) {
        error(last_line, "no exit frame");
    } else if (m_end && *m_end + 1 != *m_exit) {
        error(m_exit_line, "the exit frame must come right after the end frame");
    }
    // The last frame read is a choice, so no later frame line could notice that its reply is
    // missing.
    if (m_script.choices.count(m_next_frame - 1) != 0) {
        error(m_last_choice_line, "a choice needs its reply on the next frame");
    }
    // The 0 for a missing frame does not get out: its absence was reported above, and run hands
    // out no script with errors.
    m_script.end_frame = m_end.value_or(0);
    m_script.exit_frame = m_exit.value_or(0);
}

// Sorts each line into frame, sub-line or header, then finishes and packs the result. Blank and
// comment lines are skipped but still counted, so that messages give the line numbers of the file.
chapter_load parser::run(std::string_view text)
{
    m_script.file = m_file;
    int line_no = 0;
    for (const std::string_view line : split_lines(text)) {
        ++line_no;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        scanned_line scanned = scan_words(line);
        if (scanned.error) {
            error(line_no, *scanned.error);
            // A frame line still takes its place, so the frames after it keep their numbers.
            const std::string_view head = line.substr(first, line.find_first_of(" \t\r", first) - first);
            if (is_entry_kind({std::string(head), false})) {
                finish_frame();
                // A reply after this frame may belong to a choice that could not be read, so the
                // frame is marked as refused to keep the reply from being reported for it.
                m_refused_frames.insert(m_next_frame);
                m_in_frames = true;
                m_open = open_kind::broken;
                ++m_next_frame;
            } else if (head[0] >= '0' && head[0] <= '9') {
                finish_frame();
                m_in_frames = true;
                m_open = open_kind::broken;
                // A number out of range leaves the count where it was.
                if (const auto n = parse_whole(head, 0, max_frame)) {
                    m_next_frame = std::max(m_next_frame, static_cast<int>(*n) + 1);
                }
            }
            continue;
        }
        // A trailing comment after the words.
        auto& w = scanned.words;
        // Only a bare word that starts with # begins a comment; a # inside quotes belongs to the
        // text.
        const auto comment = std::find_if(w.begin(), w.end(),
                                          [](const scanned_word& x) { return !x.quoted && x.text.starts_with("#"); });
        w.erase(comment, w.end());
        if (w.empty()) {
            continue;
        }
        const char c = w[0].text[0];
        // Tested before the state, so a frame line always closes what is open above it. Any other
        // line is a header until the first frame line and a sub-line from then on.
        if (!w[0].quoted && ((c >= '0' && c <= '9') || is_label_word(w[0]) || is_entry_kind(w[0]))) {
            m_in_frames = true;
            frame(line_no, std::move(w));
        } else if (m_in_frames) {
            sub_line(line_no, w);
        } else {
            header(line_no, w);
        }
    }
    finish(line_no);
    chapter_load out;
    // In line order, whatever step of the check found them.
    std::stable_sort(m_errors.begin(), m_errors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, message] : m_errors) {
        out.errors.push_back(std::move(message));
    }
    out.warnings = std::move(m_warnings);
    // Copied before the script is moved away, and set for refused scripts too, so that
    // load_chapter_files can tell which chapter failed.
    out.object_name = m_script.object_name;
    if (out.errors.empty()) {
        out.script = std::move(m_script);
    }
    return out;
}

} // namespace

// file_name only labels the messages and the script; no file is opened here, so a text from memory
// can be parsed as well.
chapter_load parse_chapter(std::string_view text, std::string_view file_name, const asset_catalog& assets)
{
    return parser(file_name, assets).run(text);
}

// Each file stands alone: one that cannot be read or parsed adds its errors, and the rest are
// still loaded. Accepted scripts keep the order of `files`.
chapter_library load_chapter_files(const std::vector<std::filesystem::path>& files, const asset_catalog& assets)
{
    chapter_library lib;
    for (const auto& file : files) {
        // A FIFO or a device in the folder is named, never waited on or read without end.
        const file_read text = read_regular_file(file, script_size_limit);
        if (!text.text) {
            lib.errors.push_back(file.string() + ": cannot read the chapter script: " + text.error);
            continue;
        }
        chapter_load r = parse_chapter(*text.text, file.string(), assets);
        lib.errors.insert(lib.errors.end(), r.errors.begin(), r.errors.end());
        lib.warnings.insert(lib.warnings.end(), r.warnings.begin(), r.warnings.end());
        if (r.script) {
            lib.scripts.push_back(std::move(*r.script));
        } else if (!r.object_name.empty()) {
            // A refused script that got as far as its chapter line is listed by that name; without
            // one, only its errors tell of it.
            lib.refused.insert(r.object_name);
        }
    }
    return lib;
}

// Takes the .txt files directly in the folder, without going into subfolders. The extension must
// match exactly, so "A.TXT" is passed over.
chapter_library load_chapters(const std::filesystem::path& folder, const asset_catalog& assets)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // A folder that cannot be opened leaves the loop above empty and sets ec, so this check tells
    // it from a folder that holds no scripts.
    if (ec) {
        chapter_library lib;
        lib.errors.push_back(folder.string() + ": cannot read the chapter folder");
        return lib;
    }
    // Directory order is unspecified; sorting gives the scripts and their messages the same order
    // on each run.
    std::sort(files.begin(), files.end());
    return load_chapter_files(files, assets);
}

} // namespace ml
