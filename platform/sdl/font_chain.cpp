/*
 * Splits text into runs that each use one font, then measures or draws those runs side by side.
 * Both width and render start from runs and apply scale_of to each font, so the two must keep
 * treating scale alike. A run is a view into the caller's text, which therefore has to outlive it.
 */
#include "platform/sdl/font_chain.hpp"

#include "game/runtime/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace ml {

double font_chain::scale_of(TTF_Font* f) const
{
    if (f == m_primary) {
        return 1;
    }
    // Fixed-size colour glyphs come at their own size; outline fonts were opened at ours.
    const int h = TTF_FontHeight(f);
    // Only fonts more than one and a half times the line height are scaled. For a line of 20, a
    // font of height 128 gets 20 / 128 = 0.156, while one of height 28 keeps 1.
    return h > height() * 3 / 2 ? static_cast<double>(height()) / h : 1;
}

std::vector<font_chain::run> font_chain::runs(std::string_view text) const
{
    std::vector<run> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Broken bytes stand as U+FFFD, the glyph the font shows for them.
        const utf8::decoded d = utf8::decode(text, i);
        const Uint32 cp = d.code;
        const std::size_t len = d.size;
        TTF_Font* f = m_primary;
        // Joiners and variation selectors stay with the run they modify.
        const bool modifier = cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
        if (!modifier && TTF_GlyphIsProvided32(m_primary, cp) == 0) {
            // The first fallback that has the character wins, and one that could not be opened is
            // passed over. If none has it, the primary font stays and draws its missing-glyph
            // mark.
            for (std::size_t k = 0; k < m_count; ++k) {
                TTF_Font* fb = m_fallback(k);
                if (fb != nullptr && TTF_GlyphIsProvided32(fb, cp) != 0) {
                    f = fb;
                    break;
                }
            }
        } else if (modifier && !out.empty()) {
            f = out.back().font;
        }
        if (!out.empty() && out.back().font == f) {
            // Runs follow each other in the text without gaps, so adding len to the last view
            // takes in exactly this character.
            out.back().text = text.substr(out.back().text.data() - text.data(), out.back().text.size() + len);
        } else {
            out.push_back({f, text.substr(i, len)});
        }
        i += len;
    }
    return out;
}

int font_chain::width(std::string_view text) const
{
    double w = 0;
    for (const run& r : runs(text)) {
        int rw = 0;
        TTF_SizeUTF8(r.font, std::string(r.text).c_str(), &rw, nullptr);
        w += rw * scale_of(r.font);
    }
    // Rounded once over the whole sum, so fractions from several scaled runs do not add up to an
    // error.
    return static_cast<int>(std::lround(w));
}

SDL_Surface* font_chain::render(std::string_view text) const
{
    if (text.empty()) {
        return nullptr;
    }
    struct piece {
        SDL_Surface* surface;
        int y;
    };
    std::vector<piece> pieces;
    int total = 0;
    for (const run& r : runs(text)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, std::string(r.text).c_str(), SDL_Colour{255, 255, 255, 255});
        if (s == nullptr) {
            continue;
        }
        const double k = scale_of(r.font);
        // Lines up the baselines: with ascents of 18 and 15 the fallback run starts 3 pixels
        // lower.
        int y = TTF_FontAscent(m_primary) - TTF_FontAscent(r.font);
        if (k != 1) {
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(s->w * k)),
                                                                 std::max(1, static_cast<int>(s->h * k)), 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
            // Without blending, the scaled copy keeps the glyph's own alpha.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(s, nullptr, scaled, nullptr);
            SDL_FreeSurface(s);
            s = scaled;
            // The ascent above belongs to the unscaled font, so a scaled piece is centred in the
            // line instead.
            y = (height() - s->h) / 2;
        }
        pieces.push_back({s, y});
        total += s->w;
    }
    // At least one pixel wide, even when no run could be rendered.
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, total), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent white underneath, so white text keeps clean edges when blended on.
    SDL_FillRect(line, nullptr, 0x00FFFFFF);
    int x = 0;
    for (const piece& p : pieces) {
        SDL_Rect at{x, p.y, p.surface->w, p.surface->h};
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(p.surface, nullptr, line, &at);
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return line;
}

} // namespace ml
