#include "platform/sdl/web/web_services.hpp"

#include "platform/sdl/web/web_page.hpp"

namespace ml {

void web_ini_store::open(std::string_view file)
{
    m_written = false;
    m_files.open(file);
}

std::string web_ini_store::read_text(std::string_view section, std::string_view key, std::string_view fallback)
{
    return m_files.read_text(section, key, fallback);
}

double web_ini_store::read_number(std::string_view section, std::string_view key, double fallback)
{
    return m_files.read_number(section, key, fallback);
}

void web_ini_store::write_text(std::string_view section, std::string_view key, std::string_view value)
{
    m_written = true;
    m_files.write_text(section, key, value);
}

void web_ini_store::write_number(std::string_view section, std::string_view key, double value)
{
    m_written = true;
    m_files.write_number(section, key, value);
}

bool web_ini_store::close()
{
    const bool wrote = m_written;
    m_written = false;
    if (!m_files.close()) {
        return false;
    }
    // The file is whole in the page's memory; it counts as saved once it is on storage.
    return !wrote || web_page::persist_save();
}

std::string web_prompt::ask(std::string_view message, std::string_view filled)
{
    if (!m_answers.empty()) {
        std::string a = std::move(m_answers.front());
        m_answers.pop_front();
        return a;
    }
    m_open = true;
    auto answer = web_page::ask(message, filled);
    m_open = false;
    return answer ? *answer : std::string(filled);
}

} // namespace ml
