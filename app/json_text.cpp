#include "app/json_text.hpp"

#include <cmath>
#include <cstdint>

namespace ml {

json json_number(double v)
{
    if (!std::isfinite(v)) {
        return nullptr;
    }
    // Ticks, pixels and colours are whole numbers; the library would print them as 5.0.
    constexpr double exact = 9007199254740992.0; // 2^53
    if (std::trunc(v) == v && std::fabs(v) < exact) {
        return static_cast<std::int64_t>(v);
    }
    return v;
}

std::string json_text(const json& j)
{
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> json_string(std::string_view s)
{
    const json j = json::parse(s, nullptr, false);
    if (!j.is_string()) {
        return std::nullopt;
    }
    return j.get<std::string>();
}

} // namespace ml
