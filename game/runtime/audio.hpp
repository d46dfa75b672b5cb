#pragma once

#include <string_view>

namespace ml {

// Sound playback by asset name. Calls return at once; nothing here blocks.
class audio {
public:
    virtual ~audio() = default;
    virtual void play(std::string_view name, bool loop) = 0;
    virtual void stop_all() = 0;
    // True while the sound plays: a looped one until stopped, a once-played one until its end.
    virtual bool is_playing(std::string_view name) const = 0;
    // 0 silent .. 1 full; applies to every sound, playing or not.
    virtual void set_gain(double gain) = 0;
    // 0 .. 1 for music (the asset list's role music) and for every other sound,
    // on top of the gain; applies to sounds playing and to come.
    virtual void set_mix(double music, double effects) = 0;
    // Called once per tick of the game so that a back-end without a clock can follow time.
    virtual void advance_tick() {}
};

} // namespace ml
