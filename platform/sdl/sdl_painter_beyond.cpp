// The screen beyond the 800 x 600 scene, when the window's shape is not the scene's.
#include "platform/sdl/sdl_painter.hpp"

#include "platform/sdl/copy_mode.hpp"

#include "game/runtime/regular_file.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ml {

namespace {

constexpr double scene_w = 800;
constexpr double scene_h = 600;
// How dark the blurred edges are beside the scene (of 255).
constexpr Uint8 blur_light = 120;
constexpr std::size_t beyond_kept = 4;

bool covers_scene(const draw_call& c)
{
    return c.kind == draw_call::op::rect && c.filled && std::min(c.x, c.x2) <= 0 && std::min(c.y, c.y2) <= 0 &&
           std::max(c.x, c.x2) >= scene_w && std::max(c.y, c.y2) >= scene_h;
}

std::optional<std::pair<double, double>> svg_file_size(const std::filesystem::path& path)
{
    return svg_size(read_file_start(path, 4096).text.value_or(""));
}

} // namespace

std::optional<std::tuple<int, int, double, double>> sdl_painter::wide_size(const sprite_asset& s) const
{
    if (s.wide_file.empty()) {
        return std::nullopt;
    }
    double ww = s.wide_width;
    double wh = s.wide_height;
    if (ww <= 0 || wh <= 0) {
        // Not read at start (a file still on its way): its size comes with it.
        if (const auto size = svg_file_size(m_assets.root() / s.wide_file)) {
            ww = size->first;
            wh = size->second;
        }
    }
    if (ww <= 0 || wh <= 0) {
        return std::nullopt;
    }
    // Beyond the scene the picture need not be as sharp as in it: half the scene's raster is plenty.
    const double raster = std::max(0.25, static_cast<double>(m_scale) * 0.5);
    const double largest = std::max(ww, wh) * raster;
    const double fit = largest > m_max_texture ? m_max_texture / largest : 1.0;
    const int pw = std::max(1, static_cast<int>(std::lround(ww * raster * fit)));
    const int ph = std::max(1, static_cast<int>(std::lround(wh * raster * fit)));
    return std::tuple{pw, ph, ww, wh};
}

SDL_Texture* sdl_painter::beyond_texture(const std::string& file, int width, int height)
{
    for (beyond_picture& b : m_beyond) {
        if (b.file == file && b.width == width && b.height == height) {
            b.used = m_frame;
            return b.tex;
        }
    }
    beyond_picture b{file, width, height, nullptr, m_frame};
    const auto path = (m_assets.root() / file).string();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface* surface = m_worker.take({file, -1, width});
    if (surface == nullptr) {
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    }
    if (surface != nullptr) {
        b.tex = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (std::getenv("ML_TRACE_RASTER") != nullptr) {
        std::fprintf(stderr, "beyond %s %dx%d %.1f ms\n", file.c_str(), width, height,
                     1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    if (b.tex != nullptr) {
        SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(b.tex, SDL_ScaleModeLinear);
    }
    if (m_beyond.size() >= beyond_kept) {
        const auto oldest = std::min_element(m_beyond.begin(), m_beyond.end(),
                                             [](const auto& a, const auto& z) { return a.used < z.used; });
        if (oldest->tex != nullptr) {
            SDL_DestroyTexture(oldest->tex);
        }
        m_beyond.erase(oldest);
    }
    m_beyond.push_back(b);
    return b.tex;
}

void sdl_painter::paint_beyond(const std::vector<draw_call>& calls)
{
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    const SDL_FRect scene = scene_area();
    if (m_offset_x < 0.5f && m_offset_y < 0.5f) {
        return;
    }
    // The margins, each drawn within its own clip so that nothing lands on the scene.
    std::vector<SDL_Rect> margins;
    const int sl = static_cast<int>(std::floor(scene.x));
    const int st = static_cast<int>(std::floor(scene.y));
    const int sr = static_cast<int>(std::ceil(scene.x + scene.w));
    const int sb = static_cast<int>(std::ceil(scene.y + scene.h));
    if (sl > 0) {
        margins.push_back({0, 0, sl, oh});
    }
    if (sr < ow) {
        margins.push_back({sr, 0, ow - sr, oh});
    }
    if (st > 0) {
        margins.push_back({sl, 0, sr - sl, st});
    }
    if (sb < oh) {
        margins.push_back({sl, sb, sr - sl, oh - sb});
    }

    // The scene's backdrop: the topmost one drawn whole, else the first.
    const draw_call* back = nullptr;
    std::size_t back_at = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const draw_call& c = calls[i];
        if (c.kind != draw_call::op::sprite || c.opacity <= 0) {
            continue;
        }
        const sprite_asset* s = m_assets.sprite(c.name);
        if (s != nullptr && s->role == asset_role::backdrop && (back == nullptr || c.opacity >= 1)) {
            back = &c;
            back_at = i;
        }
    }
    // An opaque veil over the whole scene after the backdrop hides the margins' pictures too
    // (the splash's first frame is all white): they are not made only to be covered.
    const bool veiled = back != nullptr && std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(back_at) + 1, calls.end(),
                                                       [](const draw_call& c) { return covers_scene(c) && c.opacity >= 1; });
    const sprite_asset* s = back != nullptr && !veiled ? m_assets.sprite(back->name) : nullptr;

    auto each_margin = [&](auto draw) {
        for (const SDL_Rect& m : margins) {
            within(&m, [&] { draw(m); });
        }
        SDL_RenderSetClipRect(m_renderer, nullptr);
    };

    if (s != nullptr && !s->files.empty()) {
        const std::string& file = s->files[static_cast<std::size_t>(back->image) % s->files.size()];
        const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(back->opacity, 0.0, 1.0) * 255));
        // A darkened blur of the backdrop, mirrored at each edge so that its colours run on from the scene's.
        if (SDL_Texture* blur = file.ends_with(".svg") ? beyond_texture(file, beyond_blur_w, beyond_blur_h) : nullptr) {
            SDL_SetTextureColorMod(blur, blur_light, blur_light, blur_light);
            SDL_SetTextureAlphaMod(blur, alpha);
            each_margin([&](const SDL_Rect& m) {
                for (int gx = -3; gx <= 3; ++gx) {
                    for (int gy = -3; gy <= 3; ++gy) {
                        if (gx == 0 && gy == 0) {
                            continue;
                        }
                        const SDL_FRect at{scene.x + static_cast<float>(gx) * scene.w,
                                           scene.y + static_cast<float>(gy) * scene.h, scene.w, scene.h};
                        // A copy the margin's clip leaves out would draw nothing, yet a software
                        // renderer stretches and flips it whole first.
                        if (!reaches(at, m)) {
                            continue;
                        }
                        const int flip = (gx % 2 != 0 ? SDL_FLIP_HORIZONTAL : 0) | (gy % 2 != 0 ? SDL_FLIP_VERTICAL : 0);
                        SDL_RenderCopyExF(m_renderer, blur, nullptr, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                    }
                }
            });
        }
        // The wide picture of the same place where there is one, over the blur.
        if (const auto size = wide_size(*s)) {
            const auto [pw, ph, ww, wh] = *size;
            if (SDL_Texture* wide = beyond_texture(s->wide_file, pw, ph)) {
                SDL_SetTextureColorMod(wide, 255, 255, 255);
                SDL_SetTextureAlphaMod(wide, alpha);
                const SDL_FRect at = scene_rect(-(ww - s->width) / 2, 0, s->width + (ww - s->width) / 2, wh);
                each_margin([&](const SDL_Rect&) { SDL_RenderCopyF(m_renderer, wide, nullptr, &at); });
            }
        }
    }
    // What veils the whole scene (a fade, the splash's white) veils the rest of the screen too.
    for (std::size_t i = back != nullptr ? back_at + 1 : 0; i < calls.size(); ++i) {
        const draw_call& c = calls[i];
        if (!covers_scene(c) || c.opacity <= 0) {
            continue;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.colours.top_left.r, c.colours.top_left.g, c.colours.top_left.b,
                               static_cast<Uint8>(std::lround(std::clamp(c.opacity, 0.0, 1.0) * 255)));
        for (const SDL_Rect& m : margins) {
            within(&m, [&] { SDL_RenderFillRect(m_renderer, &m); });
        }
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
}

} // namespace ml
