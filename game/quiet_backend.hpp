/*
 * Implements the game's sound, storage, prompt, link, advert, process and voice interfaces with
 * calls that do nothing and return fixed answers, beside a draw_list that does record.
 * make_services hands these members out together with the caller's assets, so scene code can run
 * against them as against a working back-end. The fixed answers rest on no state: what the game
 * writes or plays leaves no trace in what it later reads.
 */
#pragma once

#include "game/runtime/ads.hpp"
#include "game/runtime/audio.hpp"
#include "game/runtime/draw_list.hpp"
#include "game/runtime/ini_store.hpp"
#include "game/runtime/links.hpp"
#include "game/runtime/process.hpp"
#include "game/runtime/text_prompt.hpp"
#include "game/runtime/voice.hpp"
#include "game/runtime/world.hpp"

namespace ml {

// Services that show, sound, keep and open nothing, and read no file: enough
// to enter the game's scenes in the check at start and see what they draw.
class quiet_backend {
public:
    // The audio and ads interfaces are abstract, so the returned services can only refer to the
    // members here; this object has to live as long as they are used.
    services make_services(const asset_catalog& assets);

private:
    struct quiet_audio final : audio {
        void play(std::string_view, bool) override {}
        void stop_all() override {}
        bool is_playing(std::string_view) const override { return false; }
        void set_gain(double) override {}
        void set_mix(double, double) override {}
    };
    // Every file reads as not there yet; writes are kept nowhere.
    struct quiet_ini final : ini_store {
        // Success is reported so that callers take their normal path and then meet fallbacks:
        // write_number of 5 followed by read_number with fallback 0 gives 0.
        storage_error open(std::string_view) override { return storage_error::none; }
        std::string read_text(std::string_view, std::string_view, std::string_view fallback) override
        {
            return std::string(fallback);
        }
        double read_number(std::string_view, std::string_view, double fallback) override { return fallback; }
        void write_text(std::string_view, std::string_view, std::string_view) override {}
        void write_number(std::string_view, std::string_view, double) override {}
        bool has_section(std::string_view) const override { return false; }
        bool held_text() const override { return false; }
        bool has_key(std::string_view, std::string_view) const override { return false; }
        int unreadable_lines(std::string_view) const override { return 0; }
        set_aside_result set_aside(std::string_view) override { return {}; }
        storage_error close() override { return storage_error::none; }
    };
    struct quiet_prompt final : text_prompt {
        void open(std::string_view, std::string_view) override {}
        // An opened prompt stays unanswered, so a scene that polls here sees no text arrive.
        std::optional<std::string> take_answer() override { return std::nullopt; }
    };
    struct quiet_links final : links {
        void open(std::string_view) override {}
    };
    struct quiet_ads final : ads {
        void init(std::string_view) override {}
        void load_fullscreen() override {}
        void show_fullscreen() override {}
        void remove_banner() override {}
    };
    struct quiet_process final : process {
        void end() override {}
        void restart() override {}
    };
    struct quiet_voice final : voice {
        void say(std::string_view) override {}
        void hush() override {}
        std::string problem() const override { return ""; }
    };

    draw_list m_draw;
    quiet_audio m_sound;
    quiet_ini m_ini;
    quiet_prompt m_prompt;
    quiet_links m_link;
    quiet_ads m_ad;
    quiet_process m_proc;
    quiet_voice m_speech;
};

} // namespace ml
