/*
 * Lets the script driver run the game without a window. Driver calls go either to the world or to
 * the back-end, whose records of drawing, sound, links and ads answer the driver's queries. Input
 * reaches the world through step(), and prompt answers are queued beforehand.
 */
#pragma once

#include "app/script_driver.hpp"
#include "game/game.hpp"
#include "game/runtime/input_log.hpp"
#include "game/state/save_file.hpp"
#include "platform/files/file_ini_store.hpp"
#include "platform/headless/headless_backend.hpp"

#include <filesystem>
#include <memory>

namespace ml {

// The game on the recording back-end, ready for the driver and for tests.
class headless_host final : public driver_host {
public:
    headless_host(const game_content& content, std::filesystem::path save_directory);

    world& game() override { return *m_world; }
    void step(const std::vector<input_event>& events) override;
    // Queued on the inner prompt, beneath the recording wrapper that the world asks.
    void queue_answer(std::string answer) override { m_backend.prompt.queue(std::move(answer)); }
    bool replace_save(const std::optional<std::string>& text, std::string& error) override
    {
        return file_ini_store::replace_file(save_path(), text, error);
    }
    // Both places must change together: step() reports ticks through m_recorder, while the prompt
    // wrapper reports answers through its own pointer. The recorder is not owned and must outlive
    // its use here.
    void set_recorder(input_log* r) override
    {
        m_recorder = r;
        m_prompt.log = r;
    }
    std::vector<sound_state> sounds() const override;
    double gain() const override { return m_backend.sound.gain(); }
    std::vector<std::string> ads_calls() const override { return m_backend.ad.calls; }
    std::vector<std::string> links_opened() const override { return m_backend.link.opened; }
    std::vector<std::string> process_requests() const override { return m_backend.proc.requests; }
    const std::vector<draw_call>& last_frame() const override { return m_backend.frame.calls(); }
    std::filesystem::path save_path() const override { return m_save_directory / save_file_name; }
    bool shot(const std::string&, std::string& error) override
    {
        error = "shot needs a window: run the SDL build with --script";
        return false;
    }

    headless_backend& backend() { return m_backend; }
    const std::filesystem::path& save_directory() const { return m_save_directory; }

private:
    std::filesystem::path m_save_directory;
    headless_backend m_backend;
    // Order matters from here up: m_prompt is built from m_backend, and the world is given
    // services from both. Declared last, the world is destroyed first.
    recording_prompt m_prompt{m_backend.prompt};
    std::unique_ptr<world> m_world;
};

} // namespace ml
