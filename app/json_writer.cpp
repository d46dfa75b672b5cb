#include "app/json_writer.hpp"

#include "game/runtime/ini_document.hpp"

#include <cmath>
#include <cstdio>

namespace ml {

json_writer& json_writer::string(std::string_view s)
{
    m_out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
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
    if (!std::isfinite(v)) {
        return raw("null");
    }
    return raw(format_number(v));
}

} // namespace ml
