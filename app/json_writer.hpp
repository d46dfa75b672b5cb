#pragma once

#include <string>
#include <string_view>

namespace ml {

// Builds one JSON text by appending; the caller keeps commas and nesting right.
class json_writer {
public:
    json_writer& raw(std::string_view s)
    {
        m_out += s;
        return *this;
    }
    json_writer& string(std::string_view s);
    json_writer& number(double v);
    json_writer& boolean(bool b) { return raw(b ? "true" : "false"); }
    json_writer& key(std::string_view k)
    {
        string(k);
        return raw(":");
    }
    const std::string& str() const { return m_out; }

private:
    std::string m_out;
};

} // namespace ml
