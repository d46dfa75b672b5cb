#include "game/runtime/utf8.hpp"

#include "app/json_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ml {

namespace {

// The text with each broken run replaced, as `decode` reads it.
std::string mended(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const utf8::decoded d = utf8::decode(s, i);
        out += d.valid ? std::string(s.substr(i, d.size)) : std::string("\xEF\xBF\xBD");
        i += d.size;
    }
    return out;
}

std::vector<std::size_t> sizes(std::string_view s)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); i += out.back()) {
        out.push_back(utf8::decode(s, i).size);
    }
    return out;
}

} // namespace

TEST(utf8, reads_each_form_strictly_and_splits_broken_bytes_as_browsers_do)
{
    struct row {
        std::string text;
        bool valid;
        std::vector<std::size_t> sizes;
        char32_t first;
    };
    const std::vector<row> rows = {
        {"A", true, {1}, U'A'},
        {"\xC3\xA9", true, {2}, U'\u00E9'},
        {"\xE2\x82\xAC", true, {3}, U'\u20AC'},
        {"\xF0\x9F\x98\x80", true, {4}, U'\U0001F600'},
        {"\xF4\x8F\xBF\xBF", true, {4}, U'\U0010FFFF'},
        {"\xEF\xBF\xBD", true, {3}, U'\uFFFD'},
        {std::string("\0", 1), true, {1}, U'\0'},
        // A continuation byte alone, a byte no character starts with, a lead byte at the end.
        {"\x80", false, {1}, utf8::replacement},
        {"\xFF\xFE", false, {1, 1}, utf8::replacement},
        {"\xC3", false, {1}, utf8::replacement},
        {"\xE2\x82", false, {2}, utf8::replacement},
        {"\xE2\x82(", false, {2, 1}, utf8::replacement},
        {"\xF0\x9F\x98", false, {3}, utf8::replacement},
        // Overlong forms, surrogates and past U+10FFFF: each byte on its own.
        {"\xC0\xAF", false, {1, 1}, utf8::replacement},
        {"\xC1\xBF", false, {1, 1}, utf8::replacement},
        {"\xE0\x80\xAF", false, {1, 1, 1}, utf8::replacement},
        {"\xF0\x8F\xBF\xBF", false, {1, 1, 1, 1}, utf8::replacement},
        {"\xED\xA0\x80", false, {1, 1, 1}, utf8::replacement},
        {"\xF4\x90\x80\x80", false, {1, 1, 1, 1}, utf8::replacement},
        {"\xF5\x80\x80\x80", false, {1, 1, 1, 1}, utf8::replacement},
        // The largest values of each size below a surrogate and the smallest of each size.
        {"\xED\x9F\xBF", true, {3}, U'\uD7FF'},
        {"\xC2\x80", true, {2}, U'\u0080'},
        {"\xE0\xA0\x80", true, {3}, U'\u0800'},
        {"\xF0\x90\x80\x80", true, {4}, U'\U00010000'},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.text));
        EXPECT_EQ(utf8::is_valid(r.text), r.valid);
        EXPECT_EQ(sizes(r.text), r.sizes);
        EXPECT_EQ(utf8::decode(r.text, 0).code, r.first);
        EXPECT_EQ(utf8::length(r.text), r.sizes.size());
        // The driver's JSON library mends broken text the same way.
        EXPECT_EQ(json_text(json(r.text)), json_text(json(mended(r.text))));
    }
    EXPECT_EQ(utf8::decode("A", 1).size, 0u);
    EXPECT_TRUE(utf8::is_valid(""));
}

TEST(utf8, cuts_and_steps_only_between_characters)
{
    // a, é, €, a broken lead byte, 😀, a stray continuation byte, z
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xE2\xF0\x9F\x98\x80\x80z";
    const std::vector<std::size_t> starts = {0, 1, 3, 6, 7, 11, 12, 13};
    std::vector<std::size_t> forward;
    for (std::size_t i = 0; i < s.size(); i = utf8::next_char(s, i)) {
        forward.push_back(i);
    }
    forward.push_back(s.size());
    EXPECT_EQ(forward, starts);
    std::vector<std::size_t> back;
    for (std::size_t i = s.size(); i > 0; i = utf8::prev_char(s, i)) {
        back.insert(back.begin(), i);
    }
    back.insert(back.begin(), 0);
    EXPECT_EQ(back, starts);
    for (std::size_t i = 0; i <= s.size(); ++i) {
        std::size_t expected = 0;
        for (const std::size_t st : starts) {
            if (st <= i) {
                expected = st;
            }
        }
        EXPECT_EQ(utf8::char_start(s, i), expected) << i;
    }
    EXPECT_EQ(utf8::char_start(s, s.size() + 5), s.size());
    // A stray continuation byte four deep is a character of its own.
    const std::string run = "\xC3\xA9\x80\x80\x80\x80";
    EXPECT_EQ(utf8::char_start(run, 5), 5u);
    EXPECT_EQ(utf8::char_start(run, 1), 0u);
    EXPECT_EQ(utf8::length(s), 7u);
    EXPECT_EQ(utf8::first_chars(s, 3), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(utf8::first_chars(s, 0), "");
    EXPECT_EQ(utf8::first_chars(s, 99), s);
}

} // namespace ml
