#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ml {

// Bytes as base64 (RFC 4648, padded): how a recording keeps a text that a
// plain driver line would change, byte for byte.
std::string base64_encode(std::string_view bytes);

// The bytes back; nullopt for anything but padded base64 of the standard alphabet.
std::optional<std::string> base64_decode(std::string_view text);

} // namespace ml
