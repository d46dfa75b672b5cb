/*
 * Speaks through speech-dispatcher over one connection that is opened on demand. Both say and
 * problem go through connect, while hush and the destructor touch only a connection that already
 * exists. Built without ML_HAVE_SPEECHD, the same methods do nothing and problem returns a fixed
 * text.
 */
#include "platform/sdl/desktop/sdl_voice.hpp"

#ifdef ML_HAVE_SPEECHD
#include <libspeechd.h>
#endif

#include <cstdlib>

namespace ml {

#ifdef ML_HAVE_SPEECHD

namespace {

SPDConnection* connection_of(void* c)
{
    return static_cast<SPDConnection*>(c);
}

} // namespace

sdl_voice::~sdl_voice()
{
    if (m_connection != nullptr) {
        spd_close(connection_of(m_connection));
    }
}

bool sdl_voice::connect() const
{
    if (!m_tried) {
        // Marked before the attempt, so a failed connection is not tried again by later calls.
        m_tried = true;
        char* error = nullptr;
        // Single mode: no thread of the library's own; the game never waits for an answer but the socket's.
        m_connection = spd_open2("midnight-letters", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        if (m_connection == nullptr) {
            m_problem = "No voice: speech-dispatcher is not running.";
        }
        std::free(error);
    }
    return m_connection != nullptr;
}

void sdl_voice::say(std::string_view text)
{
    if (!connect()) {
        return;
    }
    // Cancels what is still being spoken, so the new text replaces it instead of queueing behind
    // it.
    spd_cancel(connection_of(m_connection));
    const std::string line(text);
    if (spd_say(connection_of(m_connection), SPD_TEXT, line.c_str()) < 0) {
        m_problem = "No voice: speech-dispatcher stopped answering.";
    }
}

void sdl_voice::hush()
{
    if (m_connection != nullptr) {
        spd_cancel(connection_of(m_connection));
    }
}

std::string sdl_voice::problem() const
{
    // Connects first, so the answer is meaningful even before anything has been said.
    connect();
    return m_problem;
}

#else

sdl_voice::~sdl_voice() = default;

bool sdl_voice::connect() const
{
    return false;
}

void sdl_voice::say(std::string_view) {}

void sdl_voice::hush() {}

std::string sdl_voice::problem() const
{
    return "No voice: this build has no speech service.";
}

#endif

} // namespace ml
