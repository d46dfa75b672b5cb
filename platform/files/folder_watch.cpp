/*
 * Finds changed files by comparing two listings of a folder, the remembered one and a fresh one.
 * Each call to changed() makes the fresh listing the remembered one, so a change is reported once.
 */
#include "platform/files/folder_watch.hpp"

#include <algorithm>

namespace ml {

// look() reads m_folder and m_extension, so m_seen must stay declared after them.
folder_watch::folder_watch(std::filesystem::path folder, std::string extension)
    : m_folder(std::move(folder)), m_extension(std::move(extension)), m_seen(look())
{
}

std::map<std::string, folder_watch::stamp> folder_watch::look() const
{
    std::map<std::string, stamp> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        if (entry.path().extension() != m_extension) {
            continue;
        }
        std::error_code e;
        stamp s;
        s.size = entry.file_size(e);
        s.written = entry.last_write_time(e);
        out[entry.path().filename().string()] = s;
    }
    return out;
}

std::vector<std::string> folder_watch::changed()
{
    std::map<std::string, stamp> now = look();
    std::vector<std::string> out;
    for (const auto& [name, s] : now) {
        const auto it = m_seen.find(name);
        if (it == m_seen.end() || !(it->second == s)) {
            out.push_back(name);
        }
    }
    for (const auto& [name, s] : m_seen) {
        if (now.count(name) == 0) {
            out.push_back(name);
        }
    }
    // The removed names were appended after the others, so the list needs sorting again.
    std::sort(out.begin(), out.end());
    m_seen = std::move(now);
    return out;
}

} // namespace ml
