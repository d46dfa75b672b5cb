#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ml {

// An INI document in memory: ordered sections of ordered keys. Texts are
// written in double quotes with backslash escapes, so that every text reads
// back byte for byte (blanks, quotes, '=', ';', '#', brackets, newlines,
// UTF-8); numbers are written in their shortest exact form.
class ini_document {
public:
    // Reads what it can: unreadable lines (and a value whose quote is never
    // closed) are skipped, so a torn or garbage file loses only those keys.
    // A UTF-8 byte-order mark at the start is skipped; LF, CRLF and a lone CR
    // each end a line. Linear in the text's length.
    static ini_document parse(std::string_view text);
    std::string serialise() const;

    // The stored value of a key: the unescaped text of a quoted value, or the
    // bare text of an unquoted one.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::optional<double> number(std::string_view section, std::string_view key) const;
    bool has_section(std::string_view section) const;
    // The keys of a section in the order they were read or set.
    std::vector<std::string> keys(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }
    // Lines of the section that were skipped: no '=', no key, a quote never
    // closed or a bad escape, or a raw control byte (a written file has none).
    int unreadable_lines(std::string_view section) const;

    void set_text(std::string_view section, std::string_view key, std::string_view value);
    void set_number(std::string_view section, std::string_view key, double value);

private:
    struct entry {
        std::string key;
        std::string value;
        bool quoted = false;
    };
    struct section {
        std::string name;
        std::vector<entry> entries;
        std::unordered_map<std::string, std::size_t> index; // key -> entry
        int unreadable = 0;
    };
    section& find_or_add_section(std::string_view name);
    entry* find_or_add(std::string_view section_name, std::string_view key);
    const entry* find(std::string_view section_name, std::string_view key) const;

    // Lookups go through the indexes so that reading a file of n keys costs n, not n squared.
    std::vector<section> m_sections;
    std::unordered_map<std::string, std::size_t> m_section_index;
};

std::string format_number(double value);

} // namespace ml
