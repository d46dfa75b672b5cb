#pragma once

#include <cstddef>
#include <string_view>

namespace ml::utf8 {

// One character of a UTF-8 text, read strictly: an overlong form, a surrogate,
// a value past U+10FFFF or a cut-short sequence is not a character. Such bytes
// read as U+FFFD, one for each longest start of a sequence that could still have
// been valid (one for "e2 82", one each for "ed a0"), as browsers and the JSON
// library replace them; so a walk by `decode` always moves on.
struct decoded {
    char32_t code = 0;
    std::size_t size = 0; // bytes taken: 1..4, 0 only at the end of the text
    bool valid = false;
};

inline constexpr char32_t replacement = 0xFFFD;

// The character that starts at byte i (i at or past the end gives size 0).
decoded decode(std::string_view s, std::size_t i);

// True when every byte of s belongs to a valid character.
bool is_valid(std::string_view s);

// Characters in s, a run of broken bytes counted as `decode` reads them.
std::size_t length(std::string_view s);

// The start of the character holding byte i: a place to cut s without
// splitting a character (s.size() for i at or past the end).
std::size_t char_start(std::string_view s, std::size_t i);

// The start of the next character after the one at i, and of the one before i.
std::size_t next_char(std::string_view s, std::size_t i);
std::size_t prev_char(std::string_view s, std::size_t i);

// The first n characters of s.
std::string_view first_chars(std::string_view s, std::size_t n);

} // namespace ml::utf8
