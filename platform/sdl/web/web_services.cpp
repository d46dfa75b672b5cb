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
    // What was tapped on the game while the field was up is not for the game, as on the desktop.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    return answer ? *answer : std::string(filled);
}

} // namespace ml
