#include "platform/sdl/web/web_services.hpp"

#include "platform/sdl/web/web_page.hpp"

#include <SDL.h>

namespace ml {

set_aside_result web_ini_store::set_aside(std::string_view tag)
{
    set_aside_result r = m_files.set_aside(tag);
    if (r.error == storage_error::none) {
        r.error = web_page::persist_save();
    }
    return r;
}

storage_error web_ini_store::close()
{
    const bool wrote = m_written;
    m_written = false;
    if (const storage_error e = m_files.close(); e != storage_error::none) {
        return e;
    }
    // The file is whole in the page's memory; it counts as saved once it is on storage.
    return wrote ? web_page::persist_save() : storage_error::none;
}

void web_prompt::open(std::string_view message, std::string_view filled)
{
    m_open = true;
    m_filled = filled;
    if (m_answers.empty()) {
        m_showing = true;
        web_page::open_prompt(message, filled);
    }
}

bool web_prompt::has_answer() const
{
    return m_open && (!m_answers.empty() || (m_showing && web_page::prompt_answered()));
}

std::optional<std::string> web_prompt::take_answer()
{
    if (!m_open) {
        return std::nullopt;
    }
    if (!m_answers.empty()) {
        std::string a = std::move(m_answers.front());
        m_answers.pop_front();
        m_open = false;
        m_showing = false;
        return a;
    }
    if (!web_page::prompt_answered()) {
        return std::nullopt;
    }
    const std::optional<std::string> typed = web_page::take_prompt_answer();
    m_open = false;
    m_showing = false;
    return typed ? *typed : m_filled;
}

} // namespace ml
