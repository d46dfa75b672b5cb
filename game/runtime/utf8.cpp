/*
 * Walks UTF-8 text by character, with decode as the one place that judges whole sequences. The
 * other functions step by the size it reports, so broken bytes are counted and cut alike. That
 * size is 0 at the end of the text and nowhere else, so a loop that tests its position first is
 * sure to advance.
 */
#include "game/runtime/utf8.hpp"

#include <algorithm>

namespace ml::utf8 {

namespace {

bool is_continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

decoded decode(std::string_view s, std::size_t i)
{
    if (i >= s.size()) {
        return {};
    }
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        return {b, 1, true};
    }
    std::size_t size = 0;
    char32_t code = 0;
    // The range the second byte must lie in rules out overlong forms, surrogates and
    // values past U+10FFFF in one test.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // C0 and C1 could start nothing but overlong forms, so they fall through to the last branch.
    if (b >= 0xC2 && b <= 0xDF) {
        size = 2;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        size = 3;
        code = b & 0x0F;
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        size = 4;
        code = b & 0x07;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {replacement, 1, false};
    }
    for (std::size_t k = 1; k < size; ++k) {
        if (i + k >= s.size()) {
            return {replacement, k, false};
        }
        const auto c = static_cast<unsigned char>(s[i + k]);
        const bool fits = k == 1 ? c >= lo && c <= hi : is_continuation(c);
        // The size is the count of bytes that fitted, and the one that did not is read again as a
        // start: "e2 41" gives one replacement and then "A".
        if (!fits) {
            return {replacement, k, false};
        }
        // For e2 82 ac the code goes from 2 to 82 and then to 20AC, all in hex.
        code = (code << 6) | (c & 0x3F);
    }
    return {code, size, true};
}

bool is_valid(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const decoded d = decode(s, i);
        if (!d.valid) {
            return false;
        }
        i += d.size;
    }
    return true;
}

std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += decode(s, i).size) {
        ++n;
    }
    return n;
}

std::size_t char_start(std::string_view s, std::size_t i)
{
    if (i >= s.size()) {
        return s.size();
    }
    // A character is at most four bytes and only its first byte is no continuation
    // byte, so its start is among the three before i.
    std::size_t lead = i;
    while (lead > 0 && i - lead < 3 && is_continuation(static_cast<unsigned char>(s[lead]))) {
        --lead;
    }
    // Decoding forward settles broken runs too: a sequence that ends at or before i does not hold
    // it, and the walk goes on. In e2 82 ac, i = 2 steps back to 0, where three bytes reach past
    // i, so the answer is 0.
    for (std::size_t at = lead; at < i;) {
        const std::size_t next = at + decode(s, at).size;
        if (next > i) {
            return at;
        }
        at = next;
    }
    return i;
}

std::size_t next_char(std::string_view s, std::size_t i)
{
    if (i >= s.size()) {
        return s.size();
    }
    return char_start(s, i) + decode(s, char_start(s, i)).size;
}

std::size_t prev_char(std::string_view s, std::size_t i)
{
    if (i == 0) {
        return 0;
    }
    // The byte before i belongs to the character sought; an i past the end is first brought back
    // to the end.
    return char_start(s, std::min(i, s.size()) - 1);
}

std::string_view first_chars(std::string_view s, std::size_t n)
{
    std::size_t at = 0;
    // An n beyond the length of s gives the whole of s.
    for (; n > 0 && at < s.size(); --n) {
        at += decode(s, at).size;
    }
    return s.substr(0, at);
}

} // namespace ml::utf8
