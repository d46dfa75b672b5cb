#pragma once

#include "game/runtime/ini_document.hpp"
#include "game/runtime/ini_store.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ml {

// INI files in one directory, in plain POSIX calls so that the browser's file
// system serves as well as a disk. close() writes atomically: the new text goes
// to a temporary file of its own beside the old one, is flushed to storage, and
// is then renamed over it, so a crash leaves either the old file or the new one whole.
class file_ini_store final : public ini_store {
public:
    explicit file_ini_store(std::filesystem::path directory);

    storage_error open(std::string_view file) override;
    std::string read_text(std::string_view section, std::string_view key, std::string_view fallback) override;
    double read_number(std::string_view section, std::string_view key, double fallback) override;
    void write_text(std::string_view section, std::string_view key, std::string_view value) override;
    void write_number(std::string_view section, std::string_view key, double value) override;
    bool has_section(std::string_view section) const override;
    bool held_text() const override { return m_held_text; }
    bool has_key(std::string_view section, std::string_view key) const override
    {
        return m_open && m_document.has_key(section, key);
    }
    int unreadable_lines(std::string_view section) const override
    {
        return m_open ? m_document.unreadable_lines(section) : 0;
    }
    set_aside_result set_aside(std::string_view tag) override;
    storage_error close() override;

    const std::filesystem::path& directory() const { return m_directory; }

    // Called after the temporary file is written and flushed, before the
    // rename; returning false abandons the write there (tests use it to stand
    // in for a crash at the worst moment).
    std::function<bool()> before_rename;

    // The one way the game replaces a file: the atomic write above, through a
    // link to its target; no text removes the file. For the driver's savefile.
    static storage_error replace_file(const std::filesystem::path& file, const std::optional<std::string>& text);
    // The same, false with "cannot write FILE: why" in `error`.
    static bool replace_file(const std::filesystem::path& file, const std::optional<std::string>& text,
                             std::string& error);

private:
    storage_error write_atomically(const std::filesystem::path& target, const std::string& text);

    std::filesystem::path m_directory;
    std::filesystem::path m_file;
    ini_document m_document;
    bool m_open = false;
    bool m_dirty = false;
    bool m_held_text = false;
    bool m_swept = false; // the temporary files of a game that died are gone
};

// The error an errno value stands for.
storage_error storage_error_of(int error_number);
// A few words for a message ("the folder is read-only").
const char* storage_error_words(storage_error e);

} // namespace ml
