// Which files a frame draws from, and whether any is still on its way.
#include "platform/sdl/sdl_painter.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace ml {

// A path found present goes into m_here, and later calls answer from there without asking the
// platform. While the file is still on its way nothing is stored, so each call asks again and
// calls on_missing_file again.
bool sdl_painter::to_come(const std::string& path)
{
    if (m_here.count(path) != 0) {
        return false;
    }
    if (sdl_platform::file_to_come(path)) {
        if (on_missing_file) {
            on_missing_file(path);
        }
        return true;
    }
    m_here.insert(path);
    return false;
}

bool sdl_painter::waits_for_files(const std::vector<draw_call>& calls)
{
    const auto file = [this](const std::string& f) { return to_come((m_assets.root() / f).string()); };
    // Every file is looked at, so that each one missing is asked for at once.
    bool waits = false;
    for (const draw_call& c : calls) {
        if (c.kind == draw_call::op::text) {
            if (const font_asset* f = font_asset_for(c.name)) {
                // The call stands left of || so that it runs even when waits is already true; the
                // other way round, the first missing file would keep the later ones from being
                // asked for.
                waits = file(f->file) || waits;
            }
            continue;
        }
        if (c.kind != draw_call::op::sprite || c.opacity <= 0) {
            continue;
        }
        const sprite_asset* s = m_assets.sprite(c.name);
        if (s == nullptr || s->files.empty()) {
            continue;
        }
        // The image number wraps round the list: image 5 of 3 files takes index 2.
        waits = file(s->files[static_cast<std::size_t>(c.image) % s->files.size()]) || waits;
        if (s->label && c.image == 0) {
            const font_asset* heading = m_assets.font_for(asset_role::heading);
            const font_asset* f = !s->label->font.empty() ? m_assets.font(s->label->font) : heading;
            if (f != nullptr) {
                waits = file(f->file) || waits;
            }
        }
        if (!s->wide_file.empty()) {
            waits = file(s->wide_file) || waits;
        }
    }
    return waits;
}

bool sdl_painter::text_fonts_to_come()
{
    if (m_text_fonts_here) {
        return false;
    }
    bool waits = false;
    for (const auto& [name, f] : m_assets.fonts()) {
        // Fallback fonts are neither asked for here nor waited on.
        if (f.role != asset_role::fallback) {
            waits = to_come((m_assets.root() / f.file).string()) || waits;
        }
    }
    // Set only once a whole pass finds nothing missing; from then on the fonts are not walked
    // again.
    m_text_fonts_here = !waits;
    return waits;
}

} // namespace ml
