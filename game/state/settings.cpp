/*
 * Turns the settings text into one record, gathering problems in its error list instead of
 * stopping at the first. Loading reads the file and hands its text to the parser; link lookup then
 * sees only addresses that passed the check.
 */
#include "game/state/settings.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/regular_file.hpp"

namespace ml {

settings settings::load(const std::filesystem::path& file)
{
    const file_read text = read_regular_file(file, script_size_limit);
    if (!text.text) {
        settings s;
        s.file = file.string();
        s.errors.push_back(file.string() + ": cannot read the settings (" + text.error + ")");
        return s;
    }
    return parse(*text.text, file.string());
}

settings settings::parse(std::string_view text, std::string_view file_name)
{
    settings s;
    s.file = file_name;
    s.was_read = true;
    const ini_document doc = ini_document::parse(text);
    s.ad_unit = doc.value("ads", "ad_unit").value_or("");
    // The length is judged once, then each character can only turn the result false: 32 characters
    // with one capital A fail.
    bool hex = s.ad_unit.size() == 32;
    for (const char c : s.ad_unit) {
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    }
    if (!hex) {
        s.errors.push_back(std::string(file_name) + ": [ads] ad_unit must be 32 lowercase hexadecimal digits");
    }
    // Which links there must be is the link buttons' table; check_game holds the two together.
    s.link_names = doc.keys("links");
    for (const std::string& name : s.link_names) {
        const auto v = doc.value("links", name);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (!v || v->rfind("https://", 0) != 0) {
            s.errors.push_back(std::string(file_name) + ": [links] " + name + " must be an https:// address");
            continue;
        }
        s.links[name] = *v;
    }
    return s;
}

std::string settings::link(std::string_view name) const
{
    const auto it = links.find(name);
    // An unknown name and a refused address both come back as an empty string.
    return it == links.end() ? std::string() : it->second;
}

} // namespace ml
