#pragma once

#include "platform/files/file_ini_store.hpp"
#include "game/runtime/ini_store.hpp"
#include "game/runtime/text_prompt.hpp"
#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace ml {

// The ini store on the browser's persistent storage: the file is written with
// the same atomic rule into the save folder in memory, and close() hands it to
// the page to keep in IndexedDB (pending); the outcome comes a few frames
// later through take_late_outcome().
class web_ini_store final : public ini_store {
public:
    explicit web_ini_store(std::filesystem::path directory) : m_files(std::move(directory)) {}

    storage_error open(std::string_view file) override;
    std::string read_text(std::string_view section, std::string_view key, std::string_view fallback) override
    {
        return m_files.read_text(section, key, fallback);
    }
    double read_number(std::string_view section, std::string_view key, double fallback) override
    {
        return m_files.read_number(section, key, fallback);
    }
    void write_text(std::string_view section, std::string_view key, std::string_view value) override
    {
        m_written = true;
        m_files.write_text(section, key, value);
    }
    void write_number(std::string_view section, std::string_view key, double value) override
    {
        m_written = true;
        m_files.write_number(section, key, value);
    }
    bool has_section(std::string_view section) const override { return m_files.has_section(section); }
    bool held_text() const override { return m_files.held_text(); }
    bool has_key(std::string_view section, std::string_view key) const override { return m_files.has_key(section, key); }
    int unreadable_lines(std::string_view section) const override { return m_files.unreadable_lines(section); }
    set_aside_result set_aside(std::string_view tag) override;
    storage_error close() override;
    std::optional<late_outcome> take_late_outcome() override;
    bool is_writing() const override;

    const std::filesystem::path& directory() const { return m_files.directory(); }

private:
    file_ini_store m_files;
    std::string m_name;  // the open file
    std::string m_aside; // where set_aside put the old one, not yet stored
    bool m_written = false;
};

// The name prompt as the page's text field, which brings up a phone's keyboard
// and takes whatever it types. Nothing waits for it: the page keeps the
// answer until the world takes it at the next tick, and meanwhile the host
// gives the game none of the window's input (the page's field has it).
class web_prompt final : public host_prompt {
public:
    void open(std::string_view message, std::string_view filled) override;
    // Cancel answers `filled`.
    std::optional<std::string> take_answer() override;
    // Answers given ahead (a scripted run) are taken without showing the field.
    void queue(std::string answer) override { m_answers.push_back(std::move(answer)); }

    // The same small surface as the desktop's panel, which the page draws instead.
    bool is_showing() const override { return m_showing; }
    bool has_answer() const override;
    void take(const SDL_Event&, std::optional<SDL_FPoint>) override {}
    std::string look(std::uint64_t) const override { return {}; }
    void paint(SDL_Renderer*, std::uint64_t) override {}
    double ms_to_blink(std::uint64_t) const override { return std::numeric_limits<double>::infinity(); }

private:
    std::deque<std::string> m_answers;
    std::string m_filled;
    bool m_open = false;
    bool m_showing = false;
};

} // namespace ml
