#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct NSVGimage;
struct NSVGrasterizer;
struct NSVGshape;

namespace ml {

// An SVG image rasterized a band of rows at a time, so that a page without
// threads can make a large one between frames without holding any frame up
// for long. The parser, rasterizer, scale and pixel format are those of
// IMG_LoadSizedSVG_RW; each band is drawn with the rows around it, so its
// edges come out as in one whole pass.
class svg_slices {
public:
    svg_slices() = default;
    ~svg_slices();
    svg_slices(const svg_slices&) = delete;
    svg_slices& operator=(const svg_slices&) = delete;

    // The whole image in one pass, as IMG_LoadSizedSVG_RW makes it; null if the file
    // cannot be read or is no SVG. Built with full optimisation where it is linked for it.
    static SDL_Surface* whole(const std::string& path, int width, int height);

    // Reads and parses the file for an image fitted into width x height; false
    // (and nothing held) if it cannot be read or is no SVG.
    bool start(const std::string& path, int width, int height);
    // Draws further bands until about `ms` milliseconds have passed (at least
    // one band); true once the image is whole.
    bool step(double ms);
    // The whole image, now the caller's; null before it is whole.
    SDL_Surface* take();
    // Lets go of the image being made.
    void clear();
    bool busy() const { return m_image != nullptr; }

private:
    void draw_band(int first, int rows);

    NSVGimage* m_image = nullptr;
    NSVGrasterizer* m_raster = nullptr;
    std::vector<NSVGshape*> m_shapes; // in the file's order, to be linked again whole before it is freed
    SDL_Surface* m_surface = nullptr;
    std::vector<unsigned char> m_band;
    float m_scale = 1;
    int m_next_row = 0;
    double m_ms_per_row = 0;
};

} // namespace ml
