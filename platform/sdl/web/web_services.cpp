/*
 * Connects the game's save store and name prompt to the browser page. Between open() and close()
 * the store notes which files have changed, and close() hands their names to the page in one list,
 * whose outcome is polled afterwards. The prompt is opened, polled with has_answer() and finished
 * by take_answer(); an answer queued ahead is used before the page's field is asked.
 */
#include "platform/sdl/web/web_services.hpp"

#include "platform/sdl/web/web_page.hpp"

#include <SDL.h>

#include <utility>

namespace ml {

storage_error web_ini_store::open(std::string_view file)
{
    m_name = std::string(file);
    m_aside.clear();
    m_written = false;
    return m_files.open(file);
}

set_aside_result web_ini_store::set_aside(std::string_view tag)
{
    set_aside_result r = m_files.set_aside(tag);
    if (r.error == storage_error::none) {
        // Stored with the next close, in the same transaction as the new file.
        m_aside = r.name;
    }
    return r;
}

storage_error web_ini_store::close()
{
    const bool wrote = m_written;
    m_written = false;
    std::vector<std::string> names;
    if (!m_aside.empty()) {
        names.push_back(std::exchange(m_aside, {}));
    }
    if (const storage_error e = m_files.close(); e != storage_error::none) {
        return e;
    }
    // m_name goes last because the page's outcome carries the last name of its list. After a
    // set_aside and a write the list is the aside name, then m_name.
    if (wrote) {
        names.push_back(m_name);
    }
    // The file was only read: the page is told which one, and no late outcome follows.
    if (names.empty()) {
        web_page::save_read(m_name);
        return storage_error::none;
    }
    // The file is whole in the page's memory; it counts as saved once it is on
    // storage, which the game hears of at a later tick.
    web_page::store_save_files(names);
    return storage_error::pending;
}

std::optional<late_outcome> web_ini_store::take_late_outcome() { return web_page::take_save_outcome(); }

bool web_ini_store::is_writing() const { return web_page::save_busy(); }

void web_prompt::open(std::string_view message, std::string_view filled)
{
    m_open = true;
    m_filled = filled;
    // With an answer already queued the field stays hidden, and has_answer() is true at once.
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
