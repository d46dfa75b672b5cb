#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace ml {

// The driver's JSON: keys stay in the order they were set, as the lines have always read.
using json = nlohmann::ordered_json;

// A number as the driver shows it: a whole value without a fraction, null for what JSON cannot hold.
json json_number(double v);

// One line of JSON text, always valid UTF-8: a byte that starts no character stands as U+FFFD.
std::string json_text(const json& j);

// A JSON string literal, the whole of `s` (blanks around it allowed); nullopt when it is none.
std::optional<std::string> json_string(std::string_view s);

} // namespace ml
