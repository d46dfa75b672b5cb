#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

struct colour {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const colour&) const = default;
};

// Corner colours of a text's box, in the order top-left, top-right,
// bottom-right, bottom-left; each glyph blends between them.
struct corner_colours {
    colour top_left;
    colour top_right;
    colour bottom_right;
    colour bottom_left;
    bool operator==(const corner_colours&) const = default;

    // Colour a at top-left and bottom-right, colour b at the other two corners.
    static corner_colours crossed(colour a, colour b) { return {a, b, a, b}; }
    static corner_colours plain(colour c) { return {c, c, c, c}; }
};

// Drawing in scene coordinates (800 x 600, y down). A back-end must draw
// exactly these primitives; it may do so later (a frame is a list of calls).
class canvas {
public:
    virtual ~canvas() = default;

    // Image `image` of a sprite, its origin at (x, y); opacity 0..1 (outside is clamped).
    virtual void sprite(std::string_view name, int image, double x, double y, double opacity, double scale_x,
                        double scale_y) = 0;
    // Axis-aligned rectangle between two corners.
    virtual void rect(double x1, double y1, double x2, double y2, colour c, double opacity, bool filled) = 0;
    // Rounded rectangle between two corners; the corner radius is the back-end's.
    virtual void round_rect(double x1, double y1, double x2, double y2, colour c, double opacity, bool filled) = 0;
    // Text with its first line's top-left at (x, y). "#" breaks the line. wrap <= 0: no wrapping and
    // lines one font line apart; otherwise lines break between words within `wrap` and lie `sep` apart.
    virtual void text(std::string_view font, double x, double y, std::string_view text, double wrap, double sep,
                      const corner_colours& colours, double opacity) = 0;
    // Width in scene pixels of one line of text (no "#") as a font draws it, for a
    // layout the game makes itself. A back-end answers the same for the same text.
    virtual double text_width(std::string_view font, std::string_view text) const = 0;
    // One unwrapped text whose lines are centred on x (screen texts such as the credits).
    virtual void text_centred(std::string_view font, double x, double y, std::string_view text,
                              const corner_colours& colours, double opacity) = 0;
};

} // namespace ml
