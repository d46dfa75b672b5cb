#include "platform/files/file_ini_store.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ml {

file_ini_store::file_ini_store(std::filesystem::path directory) : m_directory(std::move(directory)) {}

void file_ini_store::open(std::string_view file)
{
    m_file = m_directory / std::string(file);
    m_open = true;
    m_dirty = false;
    std::ifstream in(m_file, std::ios::binary);
    if (!in) {
        m_document = ini_document{};
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    m_document = ini_document::parse(text.str());
}

std::string file_ini_store::read_text(std::string_view section, std::string_view key, std::string_view fallback)
{
    auto v = m_open ? m_document.value(section, key) : std::nullopt;
    return v ? *v : std::string(fallback);
}

double file_ini_store::read_number(std::string_view section, std::string_view key, double fallback)
{
    auto v = m_open ? m_document.number(section, key) : std::nullopt;
    return v ? *v : fallback;
}

void file_ini_store::write_text(std::string_view section, std::string_view key, std::string_view value)
{
    if (m_open) {
        m_document.set_text(section, key, value);
        m_dirty = true;
    }
}

void file_ini_store::write_number(std::string_view section, std::string_view key, double value)
{
    if (m_open) {
        m_document.set_number(section, key, value);
        m_dirty = true;
    }
}

bool file_ini_store::close()
{
    if (!m_open) {
        return true;
    }
    m_open = false;
    if (!m_dirty) {
        return true;
    }
    m_dirty = false;
    return write_atomically(m_file, m_document.serialise());
}

bool file_ini_store::write_atomically(const std::filesystem::path& target, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // One fixed temporary name: a leftover from an earlier crash is simply overwritten.
    const std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && before_rename && !before_rename()) {
        return false;
    }
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace ml
