#include "platform/sdl/sdl_audio.hpp"

#include "platform/sdl/mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ml {

namespace {

// The sound libraries tell standard error all they tried when there is no
// device; the player needs one line of ours instead.
class quiet_stderr {
public:
    quiet_stderr()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) {
            ::dup2(null, 2);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~quiet_stderr()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
    }
    quiet_stderr(const quiet_stderr&) = delete;
    quiet_stderr& operator=(const quiet_stderr&) = delete;

private:
    int m_saved = -1;
};

bool open_audio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mix::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
}

} // namespace

sdl_audio::sdl_audio(const asset_catalog& assets) : m_assets(assets) {}

bool sdl_audio::open()
{
    // Opened for the first sound, behind the first frame: a sound device can take a while.
    if (m_tried) {
        return m_open;
    }
    m_tried = true;
    if (!mix::load()) {
        std::fprintf(stderr, "midnight-letters: the game plays silently: %s\n", SDL_GetError());
        return false;
    }
    mix::Init(MIX_INIT_OGG);
    {
        const quiet_stderr quiet;
        m_open = open_audio();
    }
    if (!m_open) {
        // No sound device (a server, a test run): play into a silent one, so
        // that music still starts, ends and is asked about truly. Over any
        // driver named in the environment, since that one just failed.
        std::fprintf(stderr, "midnight-letters: no sound device found, so the game plays silently\n");
        const quiet_stderr quiet;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_open = open_audio();
    }
    if (!m_open) {
        return false;
    }
    mix::AllocateChannels(16);
    set_gain(m_gain);
    return true;
}

sdl_audio::~sdl_audio()
{
    if (!m_open) {
        return;
    }
    mix::HaltMusic();
    mix::HaltChannel(-1);
    for (auto& [n, m] : m_music) {
        mix::FreeMusic(m);
    }
    for (auto& [n, c] : m_chunks) {
        mix::FreeChunk(c);
    }
    mix::CloseAudio();
    mix::Quit();
}

void sdl_audio::play(std::string_view name, bool loop)
{
    const sound_asset* s = m_assets.sound(name);
    if (s == nullptr || !open()) {
        return;
    }
    const std::string path = (m_assets.root() / s->file).string();
    if (s->role == asset_role::music) {
        // One track at a time: a track no longer playing lets go of its file and decoder.
        for (auto other = m_music.begin(); other != m_music.end();) {
            if (other->first != name) {
                if (other->first == m_music_name) {
                    mix::HaltMusic();
                }
                mix::FreeMusic(other->second);
                const sound_asset* done = m_assets.sound(other->first);
                if (done != nullptr && on_file_done) {
                    on_file_done((m_assets.root() / done->file).string());
                }
                other = m_music.erase(other);
            } else {
                ++other;
            }
        }
        auto it = m_music.find(name);
        if (it == m_music.end()) {
            it = m_music.emplace(std::string(name), mix::LoadMUS(path.c_str())).first;
        }
        if (it->second == nullptr && on_missing_file) {
            // Not there yet: it plays once it lands.
            m_music.erase(it);
            m_waiting_music = std::string(name);
            m_waiting_loop = loop;
            mix::HaltMusic();
            on_missing_file(path);
            return;
        }
        if (it->second == nullptr || mix::PlayMusic(it->second, loop ? -1 : 0) != 0) {
            std::fprintf(stderr, "midnight-letters: cannot play %s: %s\n", path.c_str(), SDL_GetError());
            return;
        }
        m_waiting_music.clear();
        m_music_name = std::string(name);
        m_music_loop = loop;
        return;
    }
    auto it = m_chunks.find(name);
    if (it == m_chunks.end()) {
        it = m_chunks.emplace(std::string(name), mix::LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)).first;
    }
    if (it->second == nullptr) {
        if (on_missing_file) {
            // Not there yet: an effect belongs to its moment, so this one is not heard,
            // and the file is fetched first for the next.
            m_chunks.erase(it);
            on_missing_file(path);
        }
        return;
    }
    const int channel = mix::PlayChannelTimed(-1, it->second, loop ? -1 : 0, -1);
    if (channel >= 0) {
        m_channels[channel] = {std::string(name), loop};
    }
}

void sdl_audio::stop_all()
{
    if (!m_open) {
        return;
    }
    mix::HaltMusic();
    mix::HaltChannel(-1);
    m_channels.clear();
    m_music_name.clear();
    m_waiting_music.clear();
}

void sdl_audio::pause_all()
{
    if (m_open) {
        mix::Pause(-1);
        mix::PauseMusic();
    }
}

void sdl_audio::resume_all()
{
    if (m_open) {
        mix::Resume(-1);
        mix::ResumeMusic();
    }
}

bool sdl_audio::is_playing(std::string_view name) const
{
    for (const playing& p : now_playing()) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

std::vector<sdl_audio::playing> sdl_audio::now_playing() const
{
    std::vector<playing> out;
    if (!m_open) {
        return out;
    }
    if (!m_waiting_music.empty()) {
        // Asked for and on its way: the game hears it as playing, as it will once the file lands.
        out.push_back({m_waiting_music, m_waiting_loop});
    } else if (!m_music_name.empty() && mix::PlayingMusic() != 0) {
        out.push_back({m_music_name, m_music_loop});
    }
    for (const auto& [channel, what] : m_channels) {
        if (mix::Playing(channel) != 0) {
            out.push_back({what.first, what.second});
        }
    }
    return out;
}

void sdl_audio::retry_missing()
{
    if (!m_waiting_music.empty()) {
        const std::string name = m_waiting_music;
        m_waiting_music.clear();
        play(name, m_waiting_loop);
    }
}

void sdl_audio::set_gain(double gain)
{
    m_gain = gain;
    if (m_open) {
        const auto level = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); };
        // The master volume reaches the effects' channels only; music takes its own.
        mix::MasterVolume(level(gain));
        mix::Volume(-1, level(m_effects));
        mix::VolumeMusic(level(std::clamp(gain, 0.0, 1.0) * m_music_share));
    }
}

void sdl_audio::set_mix(double music, double effects)
{
    m_music_share = std::clamp(music, 0.0, 1.0);
    m_effects = std::clamp(effects, 0.0, 1.0);
    set_gain(m_gain);
}

} // namespace ml
