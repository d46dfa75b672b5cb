/*
 * Keeps the set of lines read in each chapter and stores it as short text in an ini file. Each
 * line is packed into one integer, frame * 4 + variant, in an ordered set. encode relies on that
 * order to fold neighbouring frames into runs, and decode turns them back into keys. save also
 * writes a list of chapter names, which load needs to know which keys to ask for.
 */
#include "game/state/read_lines.hpp"

#include "game/runtime/ini_store.hpp"

#include <charconv>
#include <optional>
#include <vector>

namespace ml {

namespace {

// Has to equal the factor 4 in key(), or encode would split keys wrongly.
constexpr int variants = 4;
// Keeps the largest key, 1048575 * 4 + 3 = 4194303, within an int and bounds the range loop in
// decode.
constexpr int most_frames = 1 << 20;

// The whole text has to be one number: "", "12x" or a value too large for int gives nothing.
std::optional<int> number(std::string_view s)
{
    int v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc{} || end != s.data() + s.size() || v < 0 || v >= most_frames) {
        return std::nullopt;
    }
    return v;
}

} // namespace

bool read_lines::has(std::string_view chapter, int frame, int variant) const
{
    const auto it = m_chapters.find(chapter);
    return it != m_chapters.end() && it->second.count(key(frame, variant)) > 0;
}

bool read_lines::mark(std::string_view chapter, int frame, int variant)
{
    // Values out of range would share another line's key: frame 3 with variant 4 gives 16, which
    // is frame 4, variant 0.
    if (frame < 0 || frame >= most_frames || variant < 0 || variant >= variants) {
        return false;
    }
    auto it = m_chapters.find(chapter);
    if (it == m_chapters.end()) {
        it = m_chapters.emplace(std::string(chapter), std::set<int>{}).first;
    }
    if (!it->second.insert(key(frame, variant)).second) {
        return false;
    }
    ++m_unsaved;
    return true;
}

// Keys 0, 4, 8, 16 and 121 become "0-2 4 30.1": multiples of 4 are plain frames, and 121 is frame
// 30, variant 1.
std::string read_lines::encode(std::string_view chapter) const
{
    const auto it = m_chapters.find(chapter);
    if (it == m_chapters.end()) {
        return "";
    }
    std::string out;
    const auto add = [&out](const std::string& token) {
        if (!out.empty()) {
            out += ' ';
        }
        out += token;
    };
    std::vector<int> plain;
    for (const int k : it->second) {
        if (k % variants == 0) {
            plain.push_back(k / variants);
        } else {
            add(std::to_string(k / variants) + "." + std::to_string(k % variants));
        }
    }
    // Set aside so that out can be refilled with the plain runs, which go first.
    std::string variant_tokens = out;
    out.clear();
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t j = i;
        while (j + 1 < plain.size() && plain[j + 1] == plain[j] + 1) {
            ++j;
        }
        add(i == j ? std::to_string(plain[i]) : std::to_string(plain[i]) + "-" + std::to_string(plain[j]));
        i = j + 1;
    }
    if (!variant_tokens.empty()) {
        add(variant_tokens);
    }
    return out;
}

// Adds to what the chapter already holds and leaves the unsaved count alone.
void read_lines::decode(std::string_view chapter, std::string_view text)
{
    std::set<int>& set = m_chapters[std::string(chapter)];
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string_view token = text.substr(at, space == std::string_view::npos ? text.npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        if (token.empty()) {
            continue;
        }
        if (const std::size_t dash = token.find('-'); dash != std::string_view::npos) {
            const auto from = number(token.substr(0, dash));
            const auto to = number(token.substr(dash + 1));
            // A reversed range such as "9-5" is left out whole.
            if (from && to && *from <= *to) {
                for (int f = *from; f <= *to; ++f) {
                    set.insert(key(f, 0));
                }
            }
        } else if (const std::size_t dot = token.find('.'); dot != std::string_view::npos) {
            const auto frame = number(token.substr(0, dot));
            const auto variant = number(token.substr(dot + 1));
            if (frame && variant && *variant < variants) {
                set.insert(key(*frame, *variant));
            }
        } else if (const auto frame = number(token)) {
            set.insert(key(*frame, 0));
        }
    }
}

// Merges the file into memory; if it cannot be opened, the sets and the unsaved count stay as they
// were.
void read_lines::load(ini_store& ini)
{
    // Keys are the chapters the game knows; the store reads by key, so ask for each chapter seen in the file.
    if (ini.open(read_lines_file_name) != storage_error::none) {
        ini.close();
        return;
    }
    const std::string chapters = ini.read_text(read_lines_section, "chapters", "");
    std::size_t at = 0;
    while (at < chapters.size()) {
        const std::size_t space = chapters.find(' ', at);
        const std::string name = chapters.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? chapters.size() : space + 1;
        if (!name.empty()) {
            decode(name, ini.read_text(read_lines_section, name, ""));
        }
    }
    ini.close();
    m_unsaved = 0;
}

bool read_lines::save(ini_store& ini)
{
    const storage_error opened = ini.open(read_lines_file_name);
    // Only these two results stop the save here; after others, writing goes on and close decides.
    if (opened == storage_error::is_a_folder || opened == storage_error::not_a_folder) {
        ini.close();
        return false;
    }
    std::string chapters;
    for (const auto& [name, lines] : m_chapters) {
        if (lines.empty()) {
            continue;
        }
        // load splits this list on spaces, so a chapter name must not contain one.
        chapters += (chapters.empty() ? "" : " ") + name;
        ini.write_text(read_lines_section, name, encode(name));
    }
    ini.write_text(read_lines_section, "chapters", chapters);
    // pending: the file reads back new at once (a browser keeps it a moment later).
    if (const storage_error e = ini.close(); e != storage_error::none && e != storage_error::pending) {
        // The unsaved count is kept, so a caller can tell there is still something to save.
        return false;
    }
    m_unsaved = 0;
    return true;
}

} // namespace ml
