/*
 * Turns INI text into sections of key and value entries held in memory, and back into text.
 * parse() walks the text line by line and fills the section opened by the latest header;
 * serialise() writes the entries out in stored order. Sections and entries sit in vectors, each
 * with an index from name to position, so a vector and its index must grow together. An entry's
 * quoted flag decides whether its value is written escaped between quotes or bare.
 */
#include "game/runtime/ini_document.hpp"

#include "game/runtime/text_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace ml {

namespace {

// Strips blanks, tabs and carriage returns from both ends. The result is a view into the caller's
// text and must not outlive it.
std::string_view trim(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) {
        return {};
    }
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a quoted value starting after its opening quote; nullopt if never closed.
std::optional<std::string> unquote(std::string_view s)
{
    // Whatever follows the closing quote is ignored, so a trailing remark after a quoted value
    // does no harm.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            return out;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash at the very end has nothing to escape, and no closing quote can follow it.
        if (++i >= s.size()) {
            return std::nullopt;
        }
        switch (s[i]) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case 'x': {
            if (i + 2 >= s.size()) {
                return std::nullopt;
            }
            const int hi = hex_digit(s[i + 1]);
            const int lo = hex_digit(s[i + 2]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // Two hex digits make one byte: \x41 has hi 4 and lo 1, giving 65, the letter A.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string quote(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        // Unsigned, because where char is signed the bytes of UTF-8 letters are negative and would
        // count as below 0x20; this way they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                // Room for the backslash, the x, two hex digits and the terminating zero, as in
                // \x1b.
                char buf[5];
                std::snprintf(buf, sizeof buf, "\\x%02x", u);
                out += buf;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

} // namespace

std::string format_number(double value)
{
#if defined(__cpp_lib_to_chars)
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // whatever the locale; 64 characters are ample for that.
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
#else
    return format_number_shortest_g(value);
#endif
}

ini_document ini_document::parse(std::string_view text)
{
    ini_document doc;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    // Points into m_sections, which may reallocate when a section is added. That happens only at a
    // header line, which replaces this pointer at once. Null until the first header.
    section* current = nullptr;
    const auto skip = [&current] {
        if (current != nullptr) {
            ++current->unreadable;
        }
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t eol = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view line = trim(text.substr(pos, eol - pos));
        // CR and LF together are one line end, so both are stepped over. On a last line without an
        // ending, pos lands past the size and the loop stops.
        pos = eol + (text.substr(eol).starts_with("\r\n") ? 2 : 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // After a header with no closing bracket there is no current section, so the lines
            // below it are dropped uncounted rather than added to the section before. A repeated
            // name continues its earlier section.
            current = close == std::string_view::npos ? nullptr : &doc.find_or_add_section(trim(line.substr(1, close - 1)));
            continue;
        }
        // The first '=' splits the line: a=b=c gives key a and value b=c.
        const std::size_t eq = line.find('=');
        const bool raw_control = std::any_of(line.begin(), line.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return (u < 0x20 && c != '\t') || u == 0x7f;
        });
        if (current == nullptr || eq == std::string_view::npos || raw_control) {
            skip();
            continue;
        }
        const std::string key(trim(line.substr(0, eq)));
        const std::string_view raw = trim(line.substr(eq + 1));
        if (key.empty()) {
            skip();
            continue;
        }
        entry e{key, {}, false};
        if (!raw.empty() && raw.front() == '"') {
            auto v = unquote(raw.substr(1));
            if (!v) {
                skip();
                continue;
            }
            e.value = std::move(*v);
            e.quoted = true;
        } else {
            e.value = std::string(raw);
        }
        // A repeated key: the last one read wins, in the first one's place.
        const auto [it, added] = current->index.try_emplace(key, current->entries.size());
        if (added) {
            current->entries.push_back(std::move(e));
        } else {
            current->entries[it->second] = std::move(e);
        }
    }
    return doc;
}

std::string ini_document::serialise() const
{
    std::string out;
    for (const auto& s : m_sections) {
        if (!out.empty()) {
            out += "\n";
        }
        out += "[" + s.name + "]\n";
        for (const auto& e : s.entries) {
            out += e.key + "=" + (e.quoted ? quote(e.value) : e.value) + "\n";
        }
    }
    return out;
}

const ini_document::entry* ini_document::find(std::string_view section_name, std::string_view key) const
{
    const auto s = m_section_index.find(std::string(section_name));
    if (s == m_section_index.end()) {
        return nullptr;
    }
    const section& sec = m_sections[s->second];
    const auto e = sec.index.find(std::string(key));
    return e == sec.index.end() ? nullptr : &sec.entries[e->second];
}

bool ini_document::has_section(std::string_view section_name) const
{
    return m_section_index.count(std::string(section_name)) != 0;
}

std::vector<std::string> ini_document::keys(std::string_view section_name) const
{
    std::vector<std::string> out;
    const auto s = m_section_index.find(std::string(section_name));
    if (s != m_section_index.end()) {
        for (const entry& e : m_sections[s->second].entries) {
            out.push_back(e.key);
        }
    }
    return out;
}

int ini_document::unreadable_lines(std::string_view section_name) const
{
    const auto s = m_section_index.find(std::string(section_name));
    return s == m_section_index.end() ? 0 : m_sections[s->second].unreadable;
}

ini_document::section& ini_document::find_or_add_section(std::string_view name)
{
    // The size is read before the push below, so it is the position the new section will take. For
    // a known name try_emplace changes nothing and yields the old position.
    const auto [it, added] = m_section_index.try_emplace(std::string(name), m_sections.size());
    if (added) {
        m_sections.push_back(section{std::string(name), {}, {}});
    }
    return m_sections[it->second];
}

// The pointer holds only until another entry joins the section, since the vector may then move;
// the setters use it at once.
ini_document::entry* ini_document::find_or_add(std::string_view section_name, std::string_view key)
{
    section& target = find_or_add_section(section_name);
    const auto [it, added] = target.index.try_emplace(std::string(key), target.entries.size());
    if (added) {
        target.entries.push_back(entry{std::string(key), {}, false});
    }
    return &target.entries[it->second];
}

std::optional<std::string> ini_document::value(std::string_view section_name, std::string_view key) const
{
    const entry* e = find(section_name, key);
    if (e == nullptr) {
        return std::nullopt;
    }
    return e->value;
}

std::optional<double> ini_document::number(std::string_view section_name, std::string_view key) const
{
    const entry* e = find(section_name, key);
    if (e == nullptr) {
        return std::nullopt;
    }
    // Trimmed here because a quoted value keeps the blanks inside its quotes.
    return parse_number(trim(e->value));
}

void ini_document::set_text(std::string_view section_name, std::string_view key, std::string_view value)
{
    entry* e = find_or_add(section_name, key);
    e->value = std::string(value);
    // Quoting keeps blanks at the ends, which parse() trims from a bare value, and lets newlines
    // survive as escapes.
    e->quoted = true;
}

void ini_document::set_number(std::string_view section_name, std::string_view key, double value)
{
    entry* e = find_or_add(section_name, key);
    e->value = format_number(value);
    e->quoted = false;
}

} // namespace ml
