/*
 * Fingerprints a folder's chapter scripts for a recording and later compares that stamp with the
 * scripts a replay would use. stamp_lines writes the form that replay_check::read takes back line
 * by line, so the two have to change together. read collects into m_then, and mismatch compares
 * that with m_now, so it has to come after the last head line.
 */
#include "app/recording_stamp.hpp"

#include "game/runtime/regular_file.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

namespace ml {

namespace {

std::string fnv1a(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    std::ostringstream out;
    // Padding to sixteen hex digits gives each hash the same width. The width holds for the next
    // output only, so it is set for h alone.
    out << std::hex;
    out.width(16);
    out.fill('0');
    out << h;
    return out.str();
}

} // namespace

recording_stamp stamp_scripts(const std::string& version, const std::filesystem::path& folder)
{
    recording_stamp s;
    s.version = version;
    std::error_code ec;
    s.folder = std::filesystem::absolute(folder, ec).lexically_normal();
    // If the folder cannot be opened, the error goes to ec and the loop visits nothing, leaving
    // scripts empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        const file_read bytes = read_regular_file(entry.path(), script_size_limit);
        s.scripts.emplace_back(entry.path().filename().string(), fnv1a(bytes.text.value_or("")));
    }
    // directory_iterator promises no order; sorting makes two stamps of the same folder alike.
    std::sort(s.scripts.begin(), s.scripts.end());
    return s;
}

std::vector<std::string> stamp_lines(const recording_stamp& stamp)
{
    std::vector<std::string> out{"game " + stamp.version, "scripts " + stamp.folder.string()};
    for (const auto& [name, hash] : stamp.scripts) {
        out.push_back("script " + name + " " + hash);
    }
    return out;
}

void replay_check::read(const std::string& comment)
{
    // If the line holds nothing but # and spaces, the search gives npos; min turns that into the
    // size, so substr returns an empty string instead of throwing.
    std::string text = comment.substr(std::min(comment.find_first_not_of("# "), comment.size()));
    if (text.starts_with("game ")) {
        m_then.version = text.substr(5);
        m_stamped = true;
    } else if (text.starts_with("scripts ")) {
        m_then.folder = text.substr(8);
        m_stamped = true;
    } else if (text.starts_with("script ")) {
        std::istringstream words(text.substr(7));
        std::string name;
        std::string hash;
        if (words >> name >> hash) {
            m_then.scripts.emplace_back(name, hash);
            m_stamped = true;
        }
    }
}

std::optional<std::string> replay_check::mismatch() const
{
    if (!m_stamped || m_then.scripts.empty()) {
        return std::nullopt;
    }
    const std::map<std::string, std::string> then(m_then.scripts.begin(), m_then.scripts.end());
    const std::map<std::string, std::string> now(m_now.scripts.begin(), m_now.scripts.end());
    std::vector<std::string> changed;
    // Recorded a=1, b=2 against a=1, b=3, c=4 here: a adds an empty entry, removed below, and the
    // list reads "b has changed, c is new".
    for (const auto& [name, hash] : then) {
        const auto it = now.find(name);
        changed.push_back(it == now.end() ? name + " is gone" : (it->second != hash ? name + " has changed" : ""));
    }
    for (const auto& [name, hash] : now) {
        if (then.count(name) == 0) {
            changed.push_back(name + " is new");
        }
    }
    changed.erase(std::remove(changed.begin(), changed.end(), std::string()), changed.end());
    if (changed.empty()) {
        return std::nullopt;
    }
    std::string list;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        list += (i == 0 ? "" : ", ") + changed[i];
    }
    std::string out = "this recording ran against other chapter scripts (" + list + "; recorded with the scripts in " +
                      m_then.folder.string() + (m_then.version.empty() ? "" : ", game " + m_then.version) +
                      "; these are in " + m_now.folder.string() + ", game " + m_now.version +
                      "): it would not replay the same. Give --force to replay it anyway";
    return out;
}

} // namespace ml
