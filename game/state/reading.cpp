/*
 * Carries the preferences held in the game's context out to the mixer, the speech service, the
 * preferences file and the dialogue text. Only a reference is handed round, so a changed setting
 * counts from the next call.
 */
#include "game/state/reading.hpp"

#include "game/game_context.hpp"
#include "game/names.hpp"
#include "game/runtime/world.hpp"

namespace ml {

reading_prefs& reading(const world& w)
{
    return game_of(w).prefs;
}

void apply_mix(world& w)
{
    const reading_prefs& p = reading(w);
    // Percent to a share: 70 gives 0.7.
    w.sound().set_mix(p.music_volume / 100.0, p.sound_volume / 100.0);
}

void keep_prefs(world& w)
{
    save_prefs(w.ini(), reading(w));
}

void speak(world& w, std::string_view text)
{
    if (reading(w).voice && !text.empty()) {
        w.speech().say(text);
    }
}

std::string dialogue_font(const world& w)
{
    switch (reading(w).text_size) {
    case 125: return std::string(fonts::dialogue_125);
    case 150: return std::string(fonts::dialogue_150);
    default: return std::string(fonts::dialogue);
    }
}

double text_scale(const world& w)
{
    return reading(w).text_size / 100.0;
}

} // namespace ml
