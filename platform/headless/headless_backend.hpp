#pragma once

#include "game/runtime/ads.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/audio.hpp"
#include "game/runtime/draw_list.hpp"
#include "platform/files/file_ini_store.hpp"
#include "game/runtime/links.hpp"
#include "game/runtime/process.hpp"
#include "game/runtime/text_prompt.hpp"
#include "game/runtime/world.hpp"

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ml {

// Sound without a speaker: a once-played sound plays for its file's real
// length, counted in ticks at 60 a second, so "is playing" answers truly.
class headless_audio final : public audio {
public:
    explicit headless_audio(const asset_catalog& assets) : m_assets(assets) {}

    void play(std::string_view name, bool loop) override;
    void stop_all() override
    {
        m_requests.emplace_back("stop_all");
        m_playing.clear();
    }
    bool is_playing(std::string_view name) const override;
    void set_gain(double gain) override { m_gain = gain; }
    void set_mix(double music, double effects) override
    {
        m_music = music;
        m_effects = effects;
    }
    void advance_tick() override;

    struct playing {
        std::string name;
        bool loop = false;
        long remaining_ticks = 0; // once-played only
    };
    const std::vector<playing>& now_playing() const { return m_playing; }
    double gain() const { return m_gain; }
    // What a mixer would play a sound at: the gain times the music's or the effects' share.
    double music_level() const { return m_gain * m_music; }
    double effects_level() const { return m_gain * m_effects; }
    // Every request so far: "loop NAME", "play NAME" (once) or "stop_all".
    const std::vector<std::string>& requests() const { return m_requests; }
    // Ticks that a once-played sound lasts.
    long length_ticks(std::string_view name) const;

private:
    const asset_catalog& m_assets;
    std::vector<playing> m_playing;
    std::vector<std::string> m_requests;
    mutable std::map<std::string, long, std::less<>> m_lengths;
    double m_gain = 1;
    double m_music = 1;
    double m_effects = 1;
};

// A voice without a speaker: keeps what it was asked to say, in order, a cut-off
// line marked by the "hush" before the next. `problem` stands in for a missing service.
class headless_voice final : public voice {
public:
    void say(std::string_view text) override { said.emplace_back(text); }
    void hush() override { said.emplace_back("hush"); }
    std::string problem() const override { return missing_service; }
    std::vector<std::string> said;
    std::string missing_service;
};

// Answers queued by the driver, in order. An open prompt with none queued
// stays open, as a player who has not typed yet, until one is queued.
class headless_prompt final : public text_prompt {
public:
    void open(std::string_view message, std::string_view filled) override;
    std::optional<std::string> take_answer() override;
    void queue(std::string answer) { m_answers.push_back(std::move(answer)); }
    bool is_open() const { return m_open; }

    struct asked {
        std::string message;
        std::string filled;
    };
    const std::vector<asked>& history() const { return m_history; }

private:
    std::deque<std::string> m_answers;
    std::vector<asked> m_history;
    bool m_open = false;
};

class headless_links final : public links {
public:
    void open(std::string_view address) override { opened.emplace_back(address); }
    std::vector<std::string> opened;
};

class headless_ads final : public ads {
public:
    void init(std::string_view ad_unit) override { calls.push_back("init " + std::string(ad_unit)); }
    void load_fullscreen() override { calls.emplace_back("load_fullscreen"); }
    void show_fullscreen() override { calls.emplace_back("show_fullscreen"); }
    void remove_banner() override { calls.emplace_back("remove_banner"); }
    std::vector<std::string> calls;
};

// Text width without fonts: every code point is half the font's size wide, so a
// layout the game makes is the same on every machine (and in every test).
double headless_text_width(const asset_catalog& assets, std::string_view font, std::string_view text);

// The whole recording back-end: every service, the save directory, and the frame of the last tick.
struct headless_backend {
    headless_backend(const asset_catalog& assets, std::filesystem::path save_directory)
        : sound(assets), ini(std::move(save_directory)), assets(assets)
    {
        frame.set_measure([&assets](std::string_view font, std::string_view text) {
            return headless_text_width(assets, font, text);
        });
    }

    services make_services() { return services{frame, sound, ini, prompt, link, ad, proc, assets, speech}; }

    draw_list frame;
    headless_audio sound;
    file_ini_store ini;
    headless_prompt prompt;
    headless_links link;
    headless_ads ad;
    recorded_process proc;
    headless_voice speech;
    const asset_catalog& assets;
};

} // namespace ml
