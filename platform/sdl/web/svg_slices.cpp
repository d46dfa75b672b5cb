/*
 * Turns an SVG file into an RGBA surface, either in one pass or in horizontal bands spread over
 * several calls. start() parses the file, settles the scale and allocates the surface; step() then
 * calls draw_band() from m_next_row downwards until its time is used up, and take() hands the
 * finished surface over. Drawing a band relinks the parsed image's shape list, so m_shapes holds
 * the full list in order. clear() relies on that list to free the image, and both start() and
 * take() go through clear().
 */
#include "platform/sdl/web/svg_slices.hpp"

#include <algorithm>
#include <cstring>

#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The rasterizer SDL_image draws SVG with, built the way it builds it (SDL's
// own C library functions), so that an image comes out the same as from
// IMG_LoadSizedSVG_RW.
#define free SDL_free
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
// SDL_strlcpy ends its copy with a null inside the given size, so it holds one character fewer
// than strncpy could.
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll
#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wclass-memaccess"
#endif
// Internal linkage keeps these functions from clashing at link time with another copy of the same
// library.
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include "platform/sdl/web/nanosvg/nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "platform/sdl/web/nanosvg/nanosvgrast.h"
#if defined(__clang__)
#pragma clang diagnostic pop
#else
#pragma GCC diagnostic pop
#endif

#undef free
#undef malloc
#undef memcpy
#undef memset
#undef qsort
#undef realloc
#undef sscanf
#undef strchr
#undef strcmp
#undef strncmp
#undef strncpy
#undef strlen
#undef strstr
#undef strtol
#undef strtoll
#undef acosf
#undef atan2f
#undef cosf
#undef ceilf
#undef fabs
#undef fabsf
#undef floorf
#undef fmodf
#undef pow
#undef sinf
#undef sqrt
#undef sqrtf
#undef tanf
#undef roundf

namespace ml {

namespace {

// Band height while no row has been timed yet.
constexpr int first_band_rows = 16;

double now_ms()
{
    return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

svg_slices::~svg_slices()
{
    clear();
}

void svg_slices::clear()
{
    if (m_image != nullptr) {
        // Whole again, in order, so that every shape is freed.
        m_image->shapes = m_shapes.empty() ? nullptr : m_shapes.front();
        // draw_band() leaves just one band's shapes linked, and nsvgDelete() frees by following
        // the links.
        for (std::size_t i = 0; i < m_shapes.size(); ++i) {
            m_shapes[i]->next = i + 1 < m_shapes.size() ? m_shapes[i + 1] : nullptr;
        }
        nsvgDelete(m_image);
        m_image = nullptr;
    }
    if (m_raster != nullptr) {
        nsvgDeleteRasterizer(m_raster);
        m_raster = nullptr;
    }
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    m_shapes.clear();
    m_band.clear();
    // Emptying the vector keeps its capacity; this asks for the memory back too.
    m_band.shrink_to_fit();
    m_next_row = 0;
    m_ms_per_row = 0;
}

bool svg_slices::start(const std::string& path, int width, int height)
{
    clear();
    // SDL_LoadFile puts a null after the contents, which the parser needs to find the end of the
    // text.
    char* data = static_cast<char*>(SDL_LoadFile(path.c_str(), nullptr));
    if (data == nullptr) {
        return false;
    }
    // The parser writes into the text as it reads, but the image keeps no pointers into it, so the
    // buffer can go at once.
    m_image = nsvgParse(data, "px", 96.0f);
    SDL_free(data);
    if (m_image == nullptr || m_image->width <= 0.0f || m_image->height <= 0.0f) {
        clear();
        return false;
    }
    for (NSVGshape* s = m_image->shapes; s != nullptr; s = s->next) {
        m_shapes.push_back(s);
    }
    m_raster = nsvgCreateRasterizer();
    // The scale and size as IMG_LoadSizedSVG_RW takes them.
    if (width > 0 && height > 0) {
        // The smaller ratio keeps the proportions: a 200 x 100 image asked for at 100 x 100 gets
        // min(0.5, 1) = 0.5 and becomes 100 x 50. A size of zero or less leaves that side free, as
        // the branches below show.
        m_scale = std::min(static_cast<float>(width) / m_image->width, static_cast<float>(height) / m_image->height);
    } else if (width > 0) {
        m_scale = static_cast<float>(width) / m_image->width;
    } else if (height > 0) {
        m_scale = static_cast<float>(height) / m_image->height;
    } else {
        m_scale = 1.0f;
    }
    // Rounded up so that a partly covered last row or column is kept: a scaled height of 33.3
    // gives 34 rows. RGBA32 is the byte order the rasterizer writes.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(SDL_ceilf(m_image->width * m_scale)),
                                               static_cast<int>(SDL_ceilf(m_image->height * m_scale)), 32,
                                               SDL_PIXELFORMAT_RGBA32);
    if (m_raster == nullptr || m_surface == nullptr) {
        clear();
        return false;
    }
    return true;
}

SDL_Surface* svg_slices::whole(const std::string& path, int width, int height)
{
    svg_slices s;
    if (!s.start(path, width, height)) {
        return nullptr;
    }
    nsvgRasterize(s.m_raster, s.m_image, 0.0f, 0.0f, s.m_scale, static_cast<unsigned char*>(s.m_surface->pixels),
                  s.m_surface->w, s.m_surface->h, s.m_surface->pitch);
    // Marks the surface as finished, since take() refuses it otherwise.
    s.m_next_row = s.m_surface->h;
    return s.take();
}

void svg_slices::draw_band(int first, int rows)
{
    const int w = m_surface->w;
    const int h = m_surface->h;
    const int pitch = m_surface->pitch;
    // Two rows above and one below are drawn too: the rasterizer's last pass gives a
    // clear pixel the colour of its neighbours up to two rows away from the band's edge.
    const int above = std::min(2, first);
    // With h = 100, first = 16 and rows = 16, above is 2 and below is 1, so top is 14 and 19 rows
    // are drawn. At the image's own top and bottom there are no rows to add.
    const int below = std::min(1, h - (first + rows));
    const int top = first - above;
    const int drawn = above + rows + below;
    m_band.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(drawn));
    // Only the shapes that reach the band: the others would cost their outline and give nothing.
    NSVGshape* head = nullptr;
    // The kept shapes are linked in file order, because later shapes are painted over earlier
    // ones.
    NSVGshape* tail = nullptr;
    for (NSVGshape* s : m_shapes) {
        // The bounds leave out the stroke, and a mitred corner can stick out by half the stroke
        // width times the miter limit. Two pixels, turned into image units, are added as a margin.
        // Stroke 2, limit 4 and scale 0.5 give 4 + 4 = 8 units, or 4 pixels.
        const float reach = s->strokeWidth * std::max(1.0f, s->miterLimit) * 0.5f + 2.0f / m_scale;
        const float lo = (s->bounds[1] - reach) * m_scale;
        const float hi = (s->bounds[3] + reach) * m_scale;
        if (hi < static_cast<float>(top) || lo > static_cast<float>(top + drawn)) {
            continue;
        }
        (tail != nullptr ? tail->next : head) = s;
        tail = s;
    }
    // The last kept shape may still point at one that was skipped, which would bring it back into
    // the drawing.
    if (tail != nullptr) {
        tail->next = nullptr;
    }
    m_image->shapes = head;
    // The offset applies after scaling, so it is in pixels: surface row `top` lands on row 0 of
    // the band.
    nsvgRasterize(m_raster, m_image, 0.0f, -static_cast<float>(top), m_scale, m_band.data(), w, drawn, pitch);
    auto* pixels = static_cast<unsigned char*>(m_surface->pixels);
    // Copies the band's own rows and leaves out the extra ones, whose edge pixels lack their full
    // neighbourhood.
    std::memcpy(pixels + static_cast<std::size_t>(first) * static_cast<std::size_t>(pitch),
                m_band.data() + static_cast<std::size_t>(above) * static_cast<std::size_t>(pitch),
                static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch));
}

bool svg_slices::step(double ms)
{
    if (m_surface == nullptr) {
        return false;
    }
    const double start = now_ms();
    const int h = m_surface->h;
    bool drew = false;
    while (m_next_row < h) {
        const double spent = now_ms() - start;
        // The first band is drawn whatever the time, so that even a budget of zero moves the image
        // forward.
        if (drew && spent >= ms) {
            break;
        }
        drew = true;
        // Bands sized by how long rows have taken so far, so that one fits what is left of the time.
        int rows = first_band_rows;
        if (m_ms_per_row > 0) {
            // With 8 ms allowed, 2 spent and 0.05 ms a row, this gives 120 rows. The lower limit
            // keeps progress going when little time is left, the upper one bounds the cost of a
            // wrong estimate.
            rows = static_cast<int>(std::clamp((ms - spent) / m_ms_per_row, 4.0, 512.0));
        }
        rows = std::min(rows, h - m_next_row);
        const double t0 = now_ms();
        draw_band(m_next_row, rows);
        const double per_row = (now_ms() - t0) / rows;
        // Averaging with the newest band follows a change from plain to crowded rows, while older
        // bands count for half as much each time. If the clock did not advance on the first band
        // the value stays 0, and the next band uses first_band_rows again instead of dividing by
        // it.
        m_ms_per_row = m_ms_per_row > 0 ? (m_ms_per_row + per_row) / 2 : per_row;
        m_next_row += rows;
    }
    return m_next_row >= h;
}

SDL_Surface* svg_slices::take()
{
    if (m_surface == nullptr || m_next_row < m_surface->h) {
        return nullptr;
    }
    SDL_Surface* s = m_surface;
    // Detached before clear(), which would otherwise free the surface being returned.
    m_surface = nullptr;
    clear();
    return s;
}

} // namespace ml
