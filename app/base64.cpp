/*
 * Turns bytes into padded base64 and back, three bytes to four characters, through a 24-bit group
 * held in an integer. The decoder is strict: it accepts only what the encoder could have written.
 */
#include "app/base64.hpp"

#include <algorithm>
#include <cstdint>

namespace ml {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The padding sign is not in the alphabet, so it gives -1 too, and the decoder thereby refuses one
// in the wrong place.
int sextet(char c)
{
    const std::size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string base64_encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Without the cast, a byte above 0x7F could sign-extend and overwrite the bytes before
            // it.
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 characters: "M" gives v = 0x4D0000, hence "TQ==".
            out.push_back(k <= n ? alphabet[v >> (18 - 6 * k) & 63] : '=');
        }
    }
    return out;
}

// Empty text decodes to an empty string, not nullopt. "TR==" is refused: its group is 0x4D1000,
// with a bit set below the only byte.
std::optional<std::string> base64_decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only at the very end, and at most two.
        const std::size_t pad = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int s = k < 4 - pad ? sextet(text[i + k]) : 0;
            if (s < 0) {
                return std::nullopt;
            }
            v = v << 6 | static_cast<std::uint32_t>(s);
        }
        // Bits below the last whole byte must be zero, so one text has one decoding.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) {
            return std::nullopt;
        }
        for (std::size_t k = 0; k < 3 - pad; ++k) {
            out.push_back(static_cast<char>(v >> (16 - 8 * k) & 0xFF));
        }
    }
    return out;
}

} // namespace ml
