#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace ml {

class ini_store;

inline constexpr const char* read_lines_file_name = "read_lines.ini";
inline constexpr const char* read_lines_section = "read";

// The lines a player has seen, per chapter, across runs: what Skip tells read
// from unread by. A line is its frame, and for a variant line the option whose
// variant it is. A new game forgets none of them.
class read_lines {
public:
    bool has(std::string_view chapter, int frame, int variant = 0) const;
    // True when the line was not read before.
    bool mark(std::string_view chapter, int frame, int variant = 0);
    // Lines marked since the last load or save.
    int unsaved() const { return m_unsaved; }

    // One chapter's lines as runs of frames: "0-22 24 30.1" (frame 30, second option's variant).
    std::string encode(std::string_view chapter) const;
    // Reads what encode wrote; a token it cannot read is left out.
    void decode(std::string_view chapter, std::string_view text);

    // Every chapter's set from read_lines.ini; a damaged value loses only its chapter's lines.
    void load(ini_store& ini);
    // Writes every chapter's set; false when storage refused (the sets in memory stand).
    bool save(ini_store& ini);

private:
    static int key(int frame, int variant) { return frame * 4 + variant; }
    std::map<std::string, std::set<int>, std::less<>> m_chapters;
    int m_unsaved = 0;
};

} // namespace ml
