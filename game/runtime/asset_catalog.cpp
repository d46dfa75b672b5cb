/*
 * Turns the manifest text into maps of sprites, fonts and sounds, and collects what is wrong as
 * messages instead of stopping. load reads the manifest and hands it to parse, which splits each
 * line into words, takes the optional role and wide endings off the back, and then reads the rest
 * by its first word. Sprite lines also open the start of each picture, where svg_size finds the
 * width and height. Label fonts are checked after the last line. The lookups then answer from the
 * finished maps, with null or zero for an unknown name.
 */
#include "game/runtime/asset_catalog.hpp"

#include "game/runtime/regular_file.hpp"
#include "game/runtime/text_scan.hpp"

#include <algorithm>
#include <sstream>

namespace ml {

namespace {

// Returns the quoted value of an attribute without its quotes. A match counts only at the start or
// after white space and with an equals sign behind it, so a search for width passes over
// stroke-width and goes on behind it. Either quote character may enclose the value, and the same
// one must close it.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool starts_word = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                 tag[at - 1] == '\r';
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\n')) {
            ++i;
        }
        if (starts_word && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\n')) {
                ++i;
            }
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                const std::size_t end = tag.find(quote, i + 1);
                if (end != std::string_view::npos) {
                    return std::string(tag.substr(i + 1, end - i - 1));
                }
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// A trailing px is cut off first, so "120px" and "120" both come out as 120; parse_number judges
// what remains. An absent attribute stays absent.
std::optional<double> pixels(const std::optional<std::string>& value)
{
    if (!value) {
        return std::nullopt;
    }
    std::string v = *value;
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") {
        v.resize(v.size() - 2);
    }
    return parse_number(v);
}

struct role_name {
    std::string_view word;
    asset_role role;
    std::string_view kind; // the asset kind it may be given to
};

// A new role needs an entry here, or parse rejects its word as unknown.
constexpr role_name role_names[] = {
    {"dialogue", asset_role::dialogue, "font"}, {"heading", asset_role::heading, "font"},
    {"fallback", asset_role::fallback, "font"}, {"backdrop", asset_role::backdrop, "sprite"},
    {"portrait", asset_role::portrait, "sprite"}, {"music", asset_role::music, "sound"},
};

} // namespace

// Looks only at the text between "<svg" and the next ">". Width and height count only as a pair:
// with width="400" and no height, both numbers come from the viewBox, so "0 0 800 600" gives 800
// by 600. Zero and negative sizes are refused in both places.
std::optional<std::pair<double, double>> svg_size(std::string_view svg_text)
{
    const std::size_t start = svg_text.find("<svg");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t end = svg_text.find('>', start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = svg_text.substr(start + 4, end - start - 4);
    const auto w = pixels(attribute(tag, "width"));
    const auto h = pixels(attribute(tag, "height"));
    if (w && h && *w > 0 && *h > 0) {
        return std::make_pair(*w, *h);
    }
    if (const auto box = attribute(tag, "viewBox")) {
        std::istringstream in(*box);
        double x = 0, y = 0, bw = 0, bh = 0;
        if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) {
            return std::make_pair(bw, bh);
        }
    }
    return std::nullopt;
}

asset_catalog asset_catalog::load(const std::filesystem::path& root)
{
    const auto manifest = root / "assets.txt";
    const file_read text = read_regular_file(manifest, script_size_limit);
    if (!text.text) {
        // An unreadable list gives an empty catalogue that still knows its root; the caller learns
        // of the failure from errors().
        asset_catalog c;
        c.m_root = root;
        c.m_errors.push_back(manifest.string() + ": cannot read the asset list (" + text.error + ")");
        return c;
    }
    return parse(*text.text, root, manifest.string());
}

asset_catalog asset_catalog::parse(std::string_view text, const std::filesystem::path& root,
                                   std::string_view file_name)
{
    asset_catalog c;
    c.m_root = root;
    std::size_t line_no = 0;
    for (const std::string_view line : split_lines(text)) {
        // Counted before blank and comment lines are skipped, so that these still advance the
        // number shown in messages.
        ++line_no;
        const std::string where = std::string(file_name) + ":" + std::to_string(line_no) + ": ";
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        const scanned_line scanned = scan_words(line);
        if (scanned.error) {
            c.m_errors.push_back(where + *scanned.error);
            continue;
        }
        auto w = scanned.words;
        // A trailing `role ROLE` belongs to any kind of asset.
        asset_role role = asset_role::none;
        std::string word;
        // Three words are needed so that the asset kind in w[0] is still there after two are cut.
        // A quoted "role" is left as an ordinary word. Example: sprite room origin 0 0 room.svg
        // wide big.svg role backdrop has ten words; cutting the role leaves eight and cutting wide
        // leaves six, the least a sprite line may have.
        if (w.size() >= 3 && w[w.size() - 2].text == "role" && !w[w.size() - 2].quoted) {
            word = w.back().text;
            w.resize(w.size() - 2);
            const auto* known = std::find_if(std::begin(role_names), std::end(role_names),
                                             [&](const role_name& r) { return r.word == word; });
            if (known == std::end(role_names)) {
                c.m_errors.push_back(where + "unknown role '" + word + "'");
                continue;
            }
            if (known->kind != w[0].text) {
                c.m_errors.push_back(where + "role " + word + " is for a " + std::string(known->kind));
                continue;
            }
            role = known->role;
        }
        // A trailing `wide FILE` (before the role) belongs to a sprite.
        std::string wide;
        if (w.size() >= 3 && w[w.size() - 2].text == "wide" && !w[w.size() - 2].quoted) {
            if (w[0].text != "sprite") {
                c.m_errors.push_back(where + "wide is for a sprite");
                continue;
            }
            wide = w.back().text;
            w.resize(w.size() - 2);
        }
        // Records the error but leaves the consequence to the caller: font, sound and icon lines
        // ignore the result and keep their entry, while sprite lines use it to skip reading the
        // size.
        auto file_exists = [&](const std::string& f) {
            // A name too long for the file system or a loop of links is missing like any other file.
            std::error_code ec;
            if (!std::filesystem::exists(root / f, ec)) {
                c.m_errors.push_back(where + "missing file " + (root / f).string() + (ec ? " (" + ec.message() + ")" : ""));
                return false;
            }
            return true;
        };
        if (w[0].text == "font") {
            // The size is parsed only when there are exactly four words, so a wrong count and a
            // bad number end in the same message.
            const auto size = w.size() == 4 ? parse_number(w[2].text) : std::nullopt;
            if (!size) {
                c.m_errors.push_back(where + "expected: font NAME SIZE FILE");
                continue;
            }
            file_exists(w[3].text);
            // Runs before the font is stored, so the first holder of a one-of role wins and the
            // later line is dropped whole. Fallback is exempt because several fonts may share it.
            if (role == asset_role::dialogue || role == asset_role::heading) {
                if (const font_asset* other = c.font_for(role)) {
                    c.m_errors.push_back(where + "role " + word + " is already " + other->name + "'s");
                    continue;
                }
            }
            if (role == asset_role::fallback) {
                c.m_fallback_order.push_back(w[1].text);
            }
            c.m_fonts[w[1].text] = font_asset{w[1].text, *size, w[3].text, role};
        } else if (w[0].text == "sound") {
            if (w.size() != 3) {
                c.m_errors.push_back(where + "expected: sound NAME FILE");
                continue;
            }
            file_exists(w[2].text);
            c.m_sounds[w[1].text] = sound_asset{w[1].text, w[2].text, role};
        } else if (w[0].text == "icon") {
            if (w.size() != 2) {
                c.m_errors.push_back(where + "expected: icon FILE");
                continue;
            }
            file_exists(w[1].text);
            c.m_icon = w[1].text;
        } else if (w[0].text == "sprite") {
            if (w.size() < 6 || w[2].text != "origin") {
                c.m_errors.push_back(where + "expected: sprite NAME origin X Y FILE ...");
                continue;
            }
            sprite_asset s;
            s.name = w[1].text;
            const auto ox = parse_number(w[3].text);
            const auto oy = parse_number(w[4].text);
            if (!ox || !oy) {
                c.m_errors.push_back(where + "origin needs two numbers");
                continue;
            }
            s.origin_x = *ox;
            s.origin_y = *oy;
            s.role = role;
            std::size_t i = 5;
            for (; i < w.size() && w[i].text != "label"; ++i) {
                s.files.push_back(w[i].text);
            }
            if (i < w.size()) {
                sprite_label label;
                bool ok = i + 1 < w.size() && w[i + 1].quoted;
                if (ok) {
                    label.text = w[i + 1].text;
                }
                // Starts behind label and its text, and steps over a keyword and its one value; at
                // has two values, hence the extra step inside. In label "Go" size 30 at 50 20, i
                // moves by two from size to at, then by three past the 20. A word that fits no
                // form ends the loop, and the whole sprite is dropped.
                for (i += 2; ok && i < w.size(); i += 2) {
                    if (w[i].text == "size" && i + 1 < w.size() && parse_number(w[i + 1].text)) {
                        label.size = *parse_number(w[i + 1].text);
                    } else if (w[i].text == "font" && i + 1 < w.size()) {
                        label.font = w[i + 1].text;
                    } else if (w[i].text == "at" && i + 2 < w.size() && parse_number(w[i + 1].text) &&
                               parse_number(w[i + 2].text)) {
                        label.centre_x = *parse_number(w[i + 1].text);
                        label.centre_y = *parse_number(w[i + 2].text);
                        ++i;
                    } else {
                        ok = false;
                    }
                }
                if (!ok) {
                    c.m_errors.push_back(where + "expected: label \"TEXT\" [size N] [font FONT] [at X Y]");
                    continue;
                }
                s.label = label;
            }
            // Six words do not guarantee a file, since the sixth may already be label.
            if (s.files.empty()) {
                c.m_errors.push_back(where + "a sprite needs at least one file");
                continue;
            }
            // Each image must state a size, but only the first sets the sprite's. The comparison
            // is by address, so it means the first position even when a file name is repeated. A
            // missing or unsized first image leaves width and height at 0, and the sprite is still
            // kept.
            for (const auto& f : s.files) {
                if (file_exists(f)) {
                    const auto head = read_file_start(root / f, 4096).text;
                    const auto size = head ? svg_size(*head) : std::nullopt;
                    if (!size) {
                        c.m_errors.push_back(where + (root / f).string() + ": no width and height on <svg>");
                    } else if (&f == &s.files.front()) {
                        s.width = size->first;
                        s.height = size->second;
                    }
                }
            }
            if (!wide.empty() && file_exists(wide)) {
                const auto head = read_file_start(root / wide, 4096).text;
                const auto size = head ? svg_size(*head) : std::nullopt;
                // Has to come before the size test: an empty file has no size either and would be
                // reported as an error.
                if (head && head->empty()) {
                    // The browser's late files are empty until they land: the
                    // size is learnt when the picture is opened.
                    s.wide_file = wide;
                } else if (!size) {
                    c.m_errors.push_back(where + (root / wide).string() + ": no width and height on <svg>");
                } else if (s.width > 0 && (size->second != s.height || size->first < s.width)) {
                    // For an 800 by 600 image, a wide one of 1200 by 600 passes, while 1200 by 700
                    // and 700 by 600 end here. The sprite is then kept without a wide picture.
                    // With no known image width there is nothing to compare, so the test is passed
                    // over.
                    c.m_errors.push_back(where + "wide image " + wide + " must be as high as the image and at least as wide");
                } else {
                    s.wide_file = wide;
                    s.wide_width = size->first;
                    s.wide_height = size->second;
                }
            }
            // The key is taken from s.name before the assignment moves s away. A sprite listed
            // twice keeps the later entry.
            c.m_sprites[s.name] = std::move(s);
        } else {
            c.m_errors.push_back(where + "unknown asset kind '" + w[0].text + "'");
        }
    }
    // Waits until all lines are read, because a sprite may come before the font its label names.
    // The sprite is kept even when the font is unknown.
    for (const auto& [name, s] : c.m_sprites) {
        if (s.label && !s.label->font.empty() && c.m_fonts.count(s.label->font) == 0) {
            c.m_errors.push_back(std::string(file_name) + ": sprite " + name + " names unknown font " +
                                 s.label->font);
        }
    }
    return c;
}

// The pointer leads into the map, whose entries stay in place while others are added; storing the
// same name again changes the object it points to.
const sprite_asset* asset_catalog::sprite(std::string_view name) const
{
    const auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

const font_asset* asset_catalog::font(std::string_view name) const
{
    const auto it = m_fonts.find(name);
    return it == m_fonts.end() ? nullptr : &it->second;
}

const sound_asset* asset_catalog::sound(std::string_view name) const
{
    const auto it = m_sounds.find(name);
    return it == m_sounds.end() ? nullptr : &it->second;
}

int asset_catalog::image_count(std::string_view sprite_name) const
{
    const sprite_asset* s = sprite(sprite_name);
    return s == nullptr ? 0 : static_cast<int>(s->files.size());
}

// Walks the fonts in name order and returns the first with the role. For fallback, which several
// may hold, that would ignore the list's order; fallback_fonts keeps it.
const font_asset* asset_catalog::font_for(asset_role role) const
{
    for (const auto& [name, f] : m_fonts) {
        if (f.role == role) {
            return &f;
        }
    }
    return nullptr;
}

std::vector<const font_asset*> asset_catalog::fallback_fonts() const
{
    std::vector<const font_asset*> out;
    for (const std::string& name : m_fallback_order) {
        // A later line may have replaced the font under this name and given it another role, so
        // the role is checked again.
        if (const font_asset* f = font(name); f != nullptr && f->role == asset_role::fallback) {
            out.push_back(f);
        }
    }
    return out;
}

// Replaces a sprite of the same name. None of parse's checks on files and sizes run here, so the
// caller fills in width and height.
void asset_catalog::add_sprite(sprite_asset s)
{
    m_sprites[s.name] = std::move(s);
}

void asset_catalog::add_sound(sound_asset s)
{
    m_sounds[s.name] = std::move(s);
}

} // namespace ml
