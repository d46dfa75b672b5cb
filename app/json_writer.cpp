/*
 * Appends strings and numbers to one JSON text, escaping what JSON requires and replacing
 * malformed UTF-8, so string() may be given arbitrary bytes.
 */
#include "app/json_writer.hpp"

#include "game/runtime/ini_document.hpp"

#include <cmath>
#include <cstdio>

namespace ml {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8_length(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    // Reads the first byte unchecked, so s must not be empty.
    const unsigned c = b(0);
    if (c < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        return cont(1) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) {
            return 0;
        }
        const unsigned c1 = b(1);
        // No overlong forms, no surrogates.
        return (c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) ? 0 : 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) {
            return 0;
        }
        const unsigned c1 = b(1);
        // 0xF4 followed by 0x90 or more would lie beyond U+10FFFF, the last code point.
        return (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90) ? 0 : 4;
    }
    return 0;
}

} // namespace

json_writer& json_writer::string(std::string_view s)
{
    m_out += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // Always valid UTF-8 out: a byte that starts no character stands as U+FFFD.
            const std::size_t n = utf8_length(s.substr(i));
            // Only one byte is consumed on failure, so a cut-off sequence E2 82 becomes two
            // U+FFFD.
            if (n == 0) {
                m_out += "\xEF\xBF\xBD";
            } else {
                m_out += s.substr(i, n);
                // The loop's own ++i steps over the last byte of the sequence.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\n': m_out += "\\n"; break;
        case '\r': m_out += "\\r"; break;
        case '\t': m_out += "\\t"; break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                m_out += buf;
            } else {
                m_out += c;
            }
        }
    }
    m_out += '"';
    return *this;
}

json_writer& json_writer::number(double v)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v)) {
        return raw("null");
    }
    return raw(format_number(v));
}

} // namespace ml
