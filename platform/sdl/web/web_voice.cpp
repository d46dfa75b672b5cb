/*
 * Speaks through the page's speechSynthesis, reached by small JavaScript functions. Where the
 * browser lacks it, say() and hush() do nothing and problem() gives the reason.
 */
#include "platform/sdl/web/web_voice.hpp"

#include <emscripten.h>

#include <string>

namespace ml {

namespace {

EM_JS(void, ml_voice_say, (const char* text), {
    if (!("speechSynthesis" in window)) return;
    window.speechSynthesis.cancel();
    window.speechSynthesis.speak(new SpeechSynthesisUtterance(UTF8ToString(text)));
});

EM_JS(void, ml_voice_hush, (), {
    if ("speechSynthesis" in window) window.speechSynthesis.cancel();
});

EM_JS(int, ml_voice_there, (), { return ("speechSynthesis" in window) ? 1 : 0; });

} // namespace

void web_voice::say(std::string_view text)
{
    // A string_view need not end in a zero byte, which UTF8ToString reads up to.
    const std::string line(text);
    ml_voice_say(line.c_str());
}

void web_voice::hush()
{
    ml_voice_hush();
}

std::string web_voice::problem() const
{
    return ml_voice_there() != 0 ? "" : "No voice: this browser has no speech synthesis.";
}

} // namespace ml
