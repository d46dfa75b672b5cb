#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <string_view>
#include <vector>

namespace ml {

// A font with fallbacks for the glyphs it lacks (a player's name may be in any
// script, or hold an emoji). Each run of characters is drawn with the first font
// that has them; a colour-emoji font's fixed-size glyphs are scaled to the line.
class font_chain {
public:
    // fallback(i) gives the i-th of `count` fallbacks (null if it cannot be
    // opened); it is asked only for text the primary font cannot draw.
    font_chain(TTF_Font* primary, std::size_t count, std::function<TTF_Font*(std::size_t)> fallback)
        : m_primary(primary), m_count(count), m_fallback(std::move(fallback))
    {
    }

    // Drawn width in pixels.
    int width(std::string_view text) const;
    // The text in white (emoji in their own colours) on transparency, one line high; null for "".
    SDL_Surface* render(std::string_view text) const;
    int height() const { return TTF_FontHeight(m_primary); }
    int line_skip() const { return TTF_FontLineSkip(m_primary); }

private:
    struct run {
        TTF_Font* font;
        std::string_view text;
    };
    std::vector<run> runs(std::string_view text) const;
    // How much a font's glyphs are scaled to sit in the primary font's line.
    double scale_of(TTF_Font* f) const;

    TTF_Font* m_primary;
    std::size_t m_count;
    std::function<TTF_Font*(std::size_t)> m_fallback;
};

} // namespace ml
