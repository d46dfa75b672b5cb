#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

// What a back-end may need to know of an asset beyond its name, given in the
// list as a trailing `role ROLE`. The back-ends key on roles, never on names.
enum class asset_role {
    none,
    dialogue, // font: the one texts use when they name none (at most one)
    heading,  // font: headings the back-end draws itself (at most one)
    fallback, // font: behind every font for what it lacks, in the list's order
    backdrop, // sprite: full-scene picture, rasterized ahead first
    portrait, // sprite: rasterized ahead next
    music,    // sound: streamed, one at a time
};

struct sprite_label {
    std::string text;
    std::string font;
    double size = 24;
    double centre_x = -1; // image pixels; negative: the image's centre
    double centre_y = -1;
};

struct sprite_asset {
    std::string name;
    double origin_x = 0;
    double origin_y = 0;
    std::vector<std::string> files; // one per image, relative to the asset root
    double width = 0;               // of image 0, in scene pixels, read from the file
    double height = 0;
    std::optional<sprite_label> label;
    asset_role role = asset_role::none;
    // A wider picture of the same place (`wide FILE`), the image centred in it
    // at its own scale; what a wide window shows beyond the scene. Empty: none.
    std::string wide_file = {};
    // Scene pixels; the image spans (wide_width - width) / 2 onwards. 0 while
    // the file is empty: the browser fetches it after the first frame.
    double wide_width = 0;
    double wide_height = 0;
};

struct font_asset {
    std::string name;
    double size = 20;
    std::string file;
    asset_role role = asset_role::none;
};

struct sound_asset {
    std::string name;
    std::string file;
    asset_role role = asset_role::none;
};

// The game's assets by name, read from the manifest `assets.txt` at the asset
// root. Loading checks that every named file exists; it never decodes images
// or sounds (the back-ends do that when an asset is first used).
class asset_catalog {
public:
    // Reads `root/assets.txt`. Errors (a malformed line, a missing file) are
    // collected as "file:line: message" and the catalogue keeps what it could read.
    static asset_catalog load(const std::filesystem::path& root);
    static asset_catalog parse(std::string_view text, const std::filesystem::path& root, std::string_view file_name);

    const std::vector<std::string>& errors() const { return m_errors; }
    const std::filesystem::path& root() const { return m_root; }

    const sprite_asset* sprite(std::string_view name) const;
    const font_asset* font(std::string_view name) const;
    const sound_asset* sound(std::string_view name) const;
    int image_count(std::string_view sprite_name) const;
    // The font of a one-of role (dialogue, heading); null if the list gives none.
    const font_asset* font_for(asset_role role) const;
    // Fonts of the fallback role in the list's order.
    std::vector<const font_asset*> fallback_fonts() const;
    // The window's icon (an SVG, relative to the root); empty when the list names none.
    const std::string& icon_file() const { return m_icon; }

    const std::map<std::string, sprite_asset, std::less<>>& sprites() const { return m_sprites; }
    const std::map<std::string, font_asset, std::less<>>& fonts() const { return m_fonts; }
    const std::map<std::string, sound_asset, std::less<>>& sounds() const { return m_sounds; }

    // Adds a sprite of a given size without a file (tests).
    void add_sprite(sprite_asset s);
    void add_sound(sound_asset s);

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_errors;
    std::string m_icon;
    std::map<std::string, sprite_asset, std::less<>> m_sprites;
    std::map<std::string, font_asset, std::less<>> m_fonts;
    std::map<std::string, sound_asset, std::less<>> m_sounds;
    std::vector<std::string> m_fallback_order;
};

// Width and height of an SVG image from its root element (width/height, else viewBox).
std::optional<std::pair<double, double>> svg_size(std::string_view svg_text);

} // namespace ml
