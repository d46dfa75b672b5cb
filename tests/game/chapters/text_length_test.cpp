// Every text a chapter can show stays inside the length its chapter allows,
// so that no line, in any echo case, reply or variant, outgrows the dialogue
// box. The name a text inserts is not counted: the box was sized for the texts
// and the lines that insert a name keep to the shortest limits.

#include "game/runtime/utf8.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ml::test {

namespace {

struct length_limit {
    std::size_t shortest;
    std::size_t longest;
};

// Characters, not bytes: the scripts hold "é" and other UTF-8.
std::size_t characters(const story_text& t)
{
    std::size_t n = 0;
    for (const story_text::piece& p : t.pieces) {
        if (p.is_name) {
            continue;
        }
        n += utf8::length(p.fixed);
    }
    return n;
}

// Each text of a script with where it shows: "frame 12", "frame 12 if …".
std::vector<std::pair<std::string, const story_text*>> texts_of(const chapter_script& s)
{
    std::vector<std::pair<std::string, const story_text*>> out;
    for (const auto& [frame, entry] : s.taps) {
        const std::string where = "frame " + std::to_string(frame);
        if (entry.type == frame_entry::kind::end || entry.type == frame_entry::kind::exit ||
            entry.type == frame_entry::kind::choice) { // a choice's question is below
            continue;
        }
        if (entry.type == frame_entry::kind::variant) {
            for (std::size_t i = 0; i < entry.variants.size(); ++i) {
                out.emplace_back(where + " variant " + std::to_string(i), &entry.variants[i].text);
            }
            continue;
        }
        out.emplace_back(where, &entry.line.text);
        for (const echo_case& c : entry.line.echoes) {
            out.emplace_back(where + " (line " + std::to_string(c.source_line) + ")", &c.text);
        }
    }
    for (const auto& [frame, reply] : s.replies) {
        for (std::size_t i = 0; i < reply.texts.size(); ++i) {
            out.emplace_back("reply at frame " + std::to_string(frame) + " option " + std::to_string(i),
                             &reply.texts[i]);
        }
    }
    for (const auto& [frame, choice] : s.choices) {
        out.emplace_back("question at frame " + std::to_string(frame), &choice.question);
    }
    return out;
}

} // namespace

TEST(chapter_texts, every_text_keeps_to_its_chapters_length)
{
    const std::map<std::string, length_limit> limits{
        {"chapter_01", {1, 140}}, {"chapter_02", {1, 140}}, {"chapter_03", {1, 140}},
        {"chapter_04", {1, 140}}, {"chapter_05", {1, 140}}, {"chapter_06", {1, 139}},
        {"chapter_07", {1, 135}}, {"chapter_08", {7, 134}}, {"chapter_09", {17, 163}},
        {"chapter_10", {18, 115}}, {"chapter_orbisk", {8, 108}},
    };
    std::size_t checked = 0;
    for (const chapter_script& s : real_content().chapters.scripts) {
        const auto limit = limits.find(s.object_name);
        ASSERT_NE(limit, limits.end()) << s.object_name << " has no length limit here";
        for (const auto& [where, text] : texts_of(s)) {
            const std::size_t n = characters(*text);
            EXPECT_GE(n, limit->second.shortest) << s.file << " " << where << ": " << n << " characters";
            EXPECT_LE(n, limit->second.longest) << s.file << " " << where << ": " << n << " characters";
            ++checked;
        }
    }
    EXPECT_EQ(limits.size(), real_content().chapters.scripts.size());
    EXPECT_GT(checked, 500u) << "the texts of every chapter were read";
}

} // namespace ml::test
