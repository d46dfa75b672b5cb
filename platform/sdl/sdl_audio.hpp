#pragma once

#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/audio.hpp"

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ml {

// SDL2_mixer sound. Music (the list's role music) streams from its file, one track at a time,
// which is all the game ever plays; effects are decoded once on first use.
class sdl_audio final : public audio {
public:
    explicit sdl_audio(const asset_catalog& assets);
    ~sdl_audio() override;

    void play(std::string_view name, bool loop) override;
    void stop_all() override;
    bool is_playing(std::string_view name) const override;
    void set_gain(double gain) override;
    // Everything playing holds where it is (the player left: a hidden page, a
    // minimised window) and goes on from there; the game still hears it as playing.
    void pause_all();
    void resume_all();
    void set_mix(double music, double effects) override;

    struct playing {
        std::string name;
        bool loop;
    };
    std::vector<playing> now_playing() const;
    // Music whose file could not be opened is tried again, and the track the
    // game last asked for starts if it is the one (a file still downloading).
    void retry_missing();
    // Called with a music file's path when it cannot be opened yet.
    std::function<void(const std::string& path)> on_missing_file;
    // Called with a music file's path once its track is let go of.
    std::function<void(const std::string& path)> on_file_done;
    double gain() const { return m_gain; }

private:
    const asset_catalog& m_assets;
    bool open();

    bool m_tried = false;
    bool m_open = false;
    double m_gain = 1;
    double m_music_share = 1;
    double m_effects = 1;
    std::map<std::string, Mix_Music*, std::less<>> m_music;
    std::map<std::string, Mix_Chunk*, std::less<>> m_chunks;
    std::string m_music_name;
    bool m_music_loop = false;
    // The track the game asked for whose file could not be opened, and how.
    std::string m_waiting_music;
    bool m_waiting_loop = false;
    std::map<int, std::pair<std::string, bool>> m_channels;
};

} // namespace ml
