#include "platform/sdl/sdl_painter.hpp"

#include "platform/sdl/copy_mode.hpp"

#include "game/runtime/text_layout.hpp"
#include "game/runtime/utf8.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <span>

namespace ml {

namespace {

constexpr double scene_w = 800;
constexpr double scene_h = 600;
constexpr double corner_radius = 10;

Uint8 alpha_of(double opacity)
{
    return static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
}

SDL_Colour sdl_colour(colour c, double opacity)
{
    return SDL_Colour{c.r, c.g, c.b, alpha_of(opacity)};
}

std::vector<SDL_FPoint> rounded_outline(SDL_FRect r, float radius)
{
    radius = std::min({radius, r.w / 2, r.h / 2});
    std::vector<SDL_FPoint> pts;
    constexpr int segments = 8;
    const float cx[] = {r.x + r.w - radius, r.x + radius, r.x + radius, r.x + r.w - radius};
    const float cy[] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const double angle = (corner * 90.0 + i * 90.0 / segments) * std::numbers::pi / 180;
            pts.push_back({cx[corner] + radius * static_cast<float>(std::cos(angle)),
                           cy[corner] - radius * static_cast<float>(std::sin(angle))});
        }
    }
    return pts;
}

} // namespace

sdl_painter::sdl_painter(SDL_Renderer* renderer, const asset_catalog& assets) : m_renderer(renderer), m_assets(assets)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
        m_max_texture = std::min(info.max_texture_width, info.max_texture_height);
    }
    update_layout();
}

std::pair<int, int> sdl_painter::raster_size(const sprite_asset& s, double raster) const
{
    const double largest = std::max(s.width, s.height) * raster;
    if (largest > m_max_texture) {
        raster *= m_max_texture / largest;
    }
    return {std::max(1, static_cast<int>(std::lround(s.width * raster))),
            std::max(1, static_cast<int>(std::lround(s.height * raster)))};
}

sdl_painter::~sdl_painter()
{
    for (auto& [k, t] : m_sprites) {
        SDL_DestroyTexture(t.tex);
    }
    for (auto& [k, t] : m_texts) {
        SDL_DestroyTexture(t.tex);
    }
    for (auto& [k, f] : m_fonts) {
        if (f.font != nullptr) {
            TTF_CloseFont(f.font);
        }
    }
    for (auto& b : m_beyond) {
        if (b.tex != nullptr) {
            SDL_DestroyTexture(b.tex);
        }
    }
}

void sdl_painter::update_layout()
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    update_layout_for(w, h);
}

void sdl_painter::update_layout_for(int w, int h)
{
    const float scale = std::max(0.01f, std::min(static_cast<float>(w / scene_w), static_cast<float>(h / scene_h)));
    if (scale != m_scale) {
        // Everything rasterized at the old size would now be soft: start again.
        for (auto& [k, t] : m_sprites) {
            SDL_DestroyTexture(t.tex);
        }
        for (auto& [k, t] : m_texts) {
            SDL_DestroyTexture(t.tex);
        }
        m_sprites.clear();
        m_texts.clear();
    }
    const bool rescaled = scale != m_scale || m_frame == 0;
    m_scale = scale;
    const bool had_margins = has_margins();
    m_offset_x = (static_cast<float>(w) - static_cast<float>(scene_w) * m_scale) / 2;
    m_offset_y = (static_cast<float>(h) - static_cast<float>(scene_h) * m_scale) / 2;
    if (rescaled || had_margins != has_margins()) {
        prefetch();
    }
}

SDL_FPoint sdl_painter::to_scene(float px, float py) const
{
    return {(px - m_offset_x) / m_scale, (py - m_offset_y) / m_scale};
}

SDL_FRect sdl_painter::scene_rect(double x1, double y1, double x2, double y2) const
{
    const float l = m_offset_x + static_cast<float>(std::min(x1, x2)) * m_scale;
    const float t = m_offset_y + static_cast<float>(std::min(y1, y2)) * m_scale;
    return {l, t, static_cast<float>(std::abs(x2 - x1)) * m_scale, static_cast<float>(std::abs(y2 - y1)) * m_scale};
}

void sdl_painter::clear()
{
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    if (!m_redraw) {
        SDL_RenderClear(m_renderer);
        return;
    }
    // The same black a clear leaves, only where the frame is redrawn.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : *m_redraw) {
        SDL_RenderFillRect(m_renderer, &r);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void sdl_painter::paint(const std::vector<draw_call>& calls)
{
    ++m_frame;
    const SDL_Rect clip{static_cast<int>(std::floor(m_offset_x)), static_cast<int>(std::floor(m_offset_y)),
                        static_cast<int>(std::ceil(scene_w * m_scale)), static_cast<int>(std::ceil(scene_h * m_scale))};
    within(&clip, [&] { paint_unclipped(calls); });
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

std::size_t sdl_painter::first_shown(const std::vector<draw_call>& calls)
{
    // The splash's first frames are all white: painting starts from the last such rectangle.
    for (std::size_t i = calls.size(); i-- > 0;) {
        const draw_call& c = calls[i];
        if (c.kind == draw_call::op::rect && c.filled && c.opacity >= 1 && std::min(c.x, c.x2) <= 0 &&
            std::min(c.y, c.y2) <= 0 && std::max(c.x, c.x2) >= scene_w && std::max(c.y, c.y2) >= scene_h) {
            return i;
        }
    }
    return 0;
}

void sdl_painter::paint_unclipped(const std::vector<draw_call>& calls)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const draw_call& c : std::span(calls).subspan(first_shown(calls))) {
        switch (c.kind) {
        case draw_call::op::sprite: draw_sprite(c); break;
        case draw_call::op::text: draw_text(c); break;
        case draw_call::op::rect: draw_rect(c, false); break;
        case draw_call::op::round_rect: draw_rect(c, true); break;
        }
    }
}

const font_asset* sdl_painter::font_asset_for(const std::string& name) const
{
    const font_asset* f = name.empty() ? nullptr : m_assets.font(name);
    return f != nullptr ? f : m_assets.font_for(asset_role::dialogue);
}

void sdl_painter::retry_missing_fonts()
{
    // Images that could not be made (a file that was not there) are made again when next drawn.
    std::erase_if(m_sprites, [](const auto& t) { return t.second.tex == nullptr; });
    if (m_ahead_to_come) {
        prefetch();
    }
    // Wide pictures still downloading are tried again too.
    std::erase_if(m_beyond, [](const beyond_picture& b) { return b.tex == nullptr; });
    m_fonts_coming.clear();
    if (std::erase_if(m_fonts, [](const auto& f) { return f.second.font == nullptr; }) == 0) {
        return;
    }
    for (auto& [k, t] : m_texts) {
        SDL_DestroyTexture(t.tex);
    }
    m_texts.clear();
}

TTF_Font* sdl_painter::font(const std::string& name, double size_in_scene, bool fallback)
{
    const font_asset* f = font_asset_for(name);
    if (f == nullptr) {
        return nullptr;
    }
    const int px = std::max(1, static_cast<int>(std::lround((size_in_scene > 0 ? size_in_scene : f->size) * m_scale)));
    const auto key = std::make_pair(f->file, px);
    const auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        it->second.used = m_frame;
        return it->second.font;
    }
    const std::string path = (m_assets.root() / f->file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (font == nullptr && on_missing_file) {
        // A large font for rarer letters comes only when a glyph needs it.
        m_fonts_coming.insert(f->file);
        on_missing_file(path);
    } else if (font == nullptr) {
        std::fprintf(stderr, "midnight-letters: %s: %s\n", f->file.c_str(), TTF_GetError());
    }
    m_fonts[key] = open_font{font, fallback, m_frame};
    return font;
}

std::optional<font_chain> sdl_painter::chain(const std::string& name)
{
    TTF_Font* primary = font(name, 0);
    if (primary == nullptr) {
        return std::nullopt;
    }
    const double size = font_asset_for(name)->size;
    // The fallbacks are large and seldom needed: opened only for a glyph the font lacks.
    const auto extras = m_assets.fallback_fonts();
    return font_chain(primary, extras.size(), [this, extras, size](std::size_t i) -> TTF_Font* {
        // One still on its way may have the letter: the next is asked for only if it has not.
        for (std::size_t k = 0; k < i; ++k) {
            if (m_fonts_coming.count(extras[k]->file) != 0) {
                return nullptr;
            }
        }
        return font(extras[i]->name, size, true);
    });
}

double sdl_painter::measure(const std::string& font_name, const std::string& text)
{
    const auto c = chain(font_name);
    return c ? c->width(text) / m_scale : 0;
}

std::vector<sprite_image> sdl_painter::named_images() const
{
    std::vector<sprite_image> names = m_ahead;
    for (const auto& [named, when] : m_named) {
        const sprite_image n(named.first, named.second);
        if (std::find(names.begin(), names.end(), n) == names.end()) {
            names.push_back(n);
        }
    }
    return names;
}

bool sdl_painter::work_ahead()
{
    // A sprite made ahead becomes its texture in the next idle frame rather than
    // on the tap that shows it: its pixels would otherwise wait in memory, where a
    // browser's heap keeps the most it ever held, and the tap would pay the upload.
    for (const sprite_image& n : named_images()) {
        const sprite_asset* s = m_assets.sprite(n.name);
        if (s == nullptr || s->files.empty() || n.image < 0) {
            continue;
        }
        const raster_worker::key id{n.name, n.image, raster_size(*s, m_scale).first};
        if (!m_worker.ready(id)) {
            continue;
        }
        sprite_texture(*s, n.image, 1);
        // One the painter already had (or could not use) is not left waiting.
        if (SDL_Surface* left = m_worker.ready(id) ? m_worker.take(id) : nullptr) {
            SDL_FreeSurface(left);
        }
        return true;
    }
    return m_worker.work_one();
}

void sdl_painter::prefetch()
{
    // In the order the game needs them, then those named lately; what is already a texture needs nothing.
    const std::vector<sprite_image> names = named_images();
    std::vector<raster_worker::job> jobs;
    const auto beyond_job = [&](const std::string& file, int width, int height) {
        const bool made = std::any_of(m_beyond.begin(), m_beyond.end(), [&](const beyond_picture& b) {
            return b.file == file && b.width == width && b.height == height;
        });
        if (!made) {
            jobs.push_back({{file, -1, width}, (m_assets.root() / file).string(), width, height});
        }
    };
    for (const sprite_image& n : names) {
        const sprite_asset* s = m_assets.sprite(n.name);
        if (s == nullptr || s->files.empty()) {
            continue;
        }
        const std::string& file = s->files[static_cast<std::size_t>(std::max(0, n.image)) % s->files.size()];
        const auto [pw, ph] = raster_size(*s, m_scale);
        if (file.ends_with(".svg") && m_sprites.count({n.name, n.image, 4}) == 0) {
            jobs.push_back({{n.name, n.image, pw}, (m_assets.root() / file).string(), pw, ph});
        }
        // A backdrop in a window wider or taller than the scene brings its pictures for the rest.
        if (s->role == asset_role::backdrop && has_margins()) {
            if (file.ends_with(".svg")) {
                beyond_job(file, beyond_blur_w, beyond_blur_h);
            }
            if (const auto wide = wide_size(*s)) {
                beyond_job(s->wide_file, std::get<0>(*wide), std::get<1>(*wide));
            }
        }
    }
    // A file still on its way is asked for now, and its image made once it lands.
    m_ahead_to_come = std::erase_if(jobs, [this](const raster_worker::job& j) { return to_come(j.path); }) > 0;
    m_worker.restart(std::move(jobs), 64u << 20);
}

void sdl_painter::release_unneeded()
{
    // What is neither named nor on screen: the latest drawn of it stay, within a few
    // backdrops' worth of pixels, so that a chapter going back to a place seldom draws it again.
    constexpr std::size_t spare_bytes = 16u << 20;
    std::vector<std::map<sprite_key, texture>::iterator> spare;
    for (auto it = m_sprites.begin(); it != m_sprites.end(); ++it) {
        const auto& [name, image, bucket] = it->first;
        if (bucket == 4 && m_named.count({name, image}) == 0 && it->second.used < m_frame) {
            spare.push_back(it);
        }
    }
    std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a->second.used > b->second.used; });
    std::size_t kept = 0;
    for (const auto& it : spare) {
        const std::size_t bytes = static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
        if (kept + bytes <= spare_bytes) {
            kept += bytes;
            continue;
        }
        if (it->second.tex != nullptr) {
            SDL_DestroyTexture(it->second.tex);
        }
        m_sprites.erase(it);
    }
}

void sdl_painter::keep_ahead(const std::vector<sprite_image>& sprites)
{
    if (sprites == m_ahead) {
        return;
    }
    m_ahead = sprites;
    constexpr std::uint64_t keep_frames = 8;
    for (const sprite_image& n : m_ahead) {
        m_named[{n.name, n.image}] = m_frame;
    }
    std::erase_if(m_named, [&](const auto& n) { return m_frame - n.second > keep_frames; });
    release_unneeded();
    prefetch();
}

sdl_painter::texture* sdl_painter::sprite_texture(const sprite_asset& s, int image, double object_scale)
{
    // Large scales get their own raster, in quarter steps, so a growing logo stays sharp.
    const int bucket = object_scale <= 1 ? 4 : static_cast<int>(std::ceil(object_scale * 4));
    const sprite_key key{s.name, image, bucket};
    const auto it = m_sprites.find(key);
    if (it != m_sprites.end()) {
        it->second.used = m_frame;
        return it->second.tex ? &it->second : nullptr;
    }
    texture& t = m_sprites[key];
    t.used = m_frame;
    const std::string& file = s.files[static_cast<std::size_t>(image) % s.files.size()];
    const auto path = m_assets.root() / file;
    const double raster = m_scale * bucket / 4.0;
    const auto [pw, ph] = raster_size(s, raster);
    const Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface* surface = bucket == 4 ? m_worker.take({s.name, image, pw}) : nullptr;
    SDL_RWops* rw = surface == nullptr ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    if (rw != nullptr) {
        surface = file.ends_with(".svg") ? IMG_LoadSizedSVG_RW(rw, pw, ph) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (surface == nullptr) {
        std::fprintf(stderr, "midnight-letters: cannot draw %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    if (std::getenv("ML_TRACE_RASTER") != nullptr) {
        std::fprintf(stderr, "raster %s %dx%d %.1f ms\n", file.c_str(), pw, ph,
                     1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    if (s.label && image == 0) {
        const sprite_label& l = *s.label;
        // A label that names no font is in the heading font.
        const font_asset* heading = m_assets.font_for(asset_role::heading);
        const std::string& label_font = !l.font.empty() || heading == nullptr ? l.font : heading->name;
        TTF_Font* f = font(label_font, l.size * bucket / 4.0);
        if (f != nullptr) {
            SDL_Surface* text = TTF_RenderUTF8_Blended(f, l.text.c_str(), SDL_Colour{255, 250, 238, 255});
            SDL_Surface* shadow = TTF_RenderUTF8_Blended(f, l.text.c_str(), SDL_Colour{26, 20, 38, 160});
            if (text != nullptr && shadow != nullptr) {
                const double cx = (l.centre_x < 0 ? s.width / 2 : l.centre_x) * raster;
                const double cy = (l.centre_y < 0 ? s.height / 2 : l.centre_y) * raster;
                const int off = std::max(1, static_cast<int>(std::lround(2 * raster)));
                SDL_Rect at{static_cast<int>(std::lround(cx - text->w / 2.0)),
                            static_cast<int>(std::lround(cy - text->h / 2.0)), text->w, text->h};
                SDL_Rect shadow_at{at.x + off, at.y + off, text->w, text->h};
                SDL_SetSurfaceBlendMode(shadow, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(shadow, nullptr, surface, &shadow_at);
                SDL_BlitSurface(text, nullptr, surface, &at);
            }
            SDL_FreeSurface(text);
            SDL_FreeSurface(shadow);
        }
    }
    t.tex = SDL_CreateTextureFromSurface(m_renderer, surface);
    t.w = surface->w;
    t.h = surface->h;
    t.opaque = all_opaque(surface);
    SDL_FreeSurface(surface);
    if (t.tex != nullptr) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    }
    return t.tex ? &t : nullptr;
}

void sdl_painter::draw_sprite(const draw_call& c)
{
    const sprite_asset* s = m_assets.sprite(c.name);
    if (s == nullptr || c.opacity <= 0 || c.scale_x == 0 || c.scale_y == 0) {
        return;
    }
    texture* t = sprite_texture(*s, c.image, std::max(std::abs(c.scale_x), std::abs(c.scale_y)));
    if (t == nullptr) {
        return;
    }
    const double left = c.x - s->origin_x * c.scale_x;
    const double top = c.y - s->origin_y * c.scale_y;
    const SDL_FRect dst = scene_rect(left, top, left + s->width * c.scale_x, top + s->height * c.scale_y);
    int flip = SDL_FLIP_NONE;
    flip |= c.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0;
    flip |= c.scale_y < 0 ? SDL_FLIP_VERTICAL : 0;
    const Uint8 alpha = alpha_of(c.opacity);
    SDL_SetTextureAlphaMod(t->tex, alpha);
    // A software renderer pays per pixel for blending and filtering: an opaque
    // picture drawn whole is copied, and one on the output's own pixels is not
    // filtered, either of which draws the same pixels.
    SDL_SetTextureBlendMode(t->tex, t->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (const bool nearest = pixel_exact(dst, t->w, t->h); nearest != t->nearest) {
        // Draws already queued take the texture's filter when they run, not the one they were queued with.
        SDL_RenderFlush(m_renderer);
        SDL_SetTextureScaleMode(t->tex, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        t->nearest = nearest;
    }
    SDL_RenderCopyExF(m_renderer, t->tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

namespace {

// Far more than a window can show; what lies beyond is never laid out.
constexpr std::size_t longest_text = 64 * 1024;

// The start of s, at most `bytes` long, cut between characters.
std::string_view fit_bytes(std::string_view s, std::size_t bytes)
{
    if (s.size() <= bytes) {
        return s;
    }
    return s.substr(0, utf8::char_start(s, bytes));
}

// The longest start of the line no wider than `widest` pixels.
template <class Measure> std::string fit_width(const std::string& line, Measure measure, int widest)
{
    if (measure(line) <= widest) {
        return line;
    }
    std::size_t lo = 0;
    std::size_t hi = line.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure(fit_bytes(line, mid)) <= widest) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return std::string(fit_bytes(line, lo));
}

} // namespace

sdl_painter::texture* sdl_painter::text_texture(const draw_call& c)
{
    const auto fonts = chain(c.name);
    if (!fonts) {
        return nullptr;
    }
    const int wrap_px = c.wrap > 0 ? static_cast<int>(std::lround(c.wrap * m_scale)) : 0;
    const int sep_px = std::max(1, c.sep > 0 ? static_cast<int>(std::lround(c.sep * m_scale)) : fonts->line_skip());
    // Only what fits on one texture is laid out and drawn, cut at the same place
    // every time: a text too big for a texture would otherwise vanish whole.
    const std::string_view text = fit_bytes(c.text, longest_text);
    const text_key key{c.name, fonts->height(), (c.literal ? "L" : c.centred ? "C" : "T") + std::string(text), wrap_px, sep_px};
    const auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.used = m_frame;
        return it->second.tex ? &it->second : nullptr;
    }
    texture& t = m_texts[key];
    t.used = m_frame;
    const auto max_lines = static_cast<std::size_t>(std::max(1, (m_max_texture - fonts->height()) / sep_px + 1));
    auto lines = c.literal ? std::vector<std::string>{std::string(text)}
                           : layout_lines(text, wrap_px, [&fonts](std::string_view piece) {
                                 return static_cast<double>(fonts->width(piece));
                             }, max_lines);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (std::string& line : lines) {
        line = fit_width(line, [&fonts](std::string_view piece) { return fonts->width(piece); }, m_max_texture);
        SDL_Surface* s = fonts->render(line);
        if (s != nullptr && s->w > m_max_texture) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
        rendered.push_back(s);
        width = std::max(width, s ? s->w : 0);
    }
    const int height = std::max(1, static_cast<int>(lines.size() - 1) * sep_px + fonts->height());
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent white underneath, so white text keeps clean edges where lines are blended on.
    SDL_FillRect(all, nullptr, 0x00FFFFFF);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (rendered[i] != nullptr) {
            SDL_Rect at{c.centred ? (width - rendered[i]->w) / 2 : 0, static_cast<int>(i) * sep_px, rendered[i]->w, rendered[i]->h};
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(rendered[i], nullptr, all, &at);
            SDL_FreeSurface(rendered[i]);
        }
    }
    t.tex = SDL_CreateTextureFromSurface(m_renderer, all);
    t.w = all->w;
    t.h = all->h;
    SDL_FreeSurface(all);
    if (t.tex != nullptr) {
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    return t.tex ? &t : nullptr;
}

void sdl_painter::draw_text(const draw_call& c)
{
    if (c.text.empty() || c.opacity <= 0) {
        return;
    }
    texture* t = text_texture(c);
    if (t == nullptr) {
        return;
    }
    const float x = m_offset_x + static_cast<float>(c.x) * m_scale - (c.centred ? static_cast<float>(t->w) / 2 : 0);
    const float y = m_offset_y + static_cast<float>(c.y) * m_scale;
    const float w = static_cast<float>(t->w);
    const float h = static_cast<float>(t->h);
    const SDL_Colour tl = sdl_colour(c.colours.top_left, c.opacity);
    const SDL_Colour tr = sdl_colour(c.colours.top_right, c.opacity);
    const SDL_Colour br = sdl_colour(c.colours.bottom_right, c.opacity);
    const SDL_Colour bl = sdl_colour(c.colours.bottom_left, c.opacity);
    const auto avg = [&](auto member) {
        return static_cast<Uint8>((tl.*member + tr.*member + br.*member + bl.*member + 2) / 4);
    };
    // The centre vertex carries the mean colour, so the crossed pattern blends
    // through the middle instead of splitting along one diagonal.
    const SDL_Colour mid{avg(&SDL_Colour::r), avg(&SDL_Colour::g), avg(&SDL_Colour::b), alpha_of(c.opacity)};
    const SDL_Vertex v[5] = {
        {{x, y}, tl, {0, 0}},         {{x + w, y}, tr, {1, 0}},        {{x + w, y + h}, br, {1, 1}},
        {{x, y + h}, bl, {0, 1}},     {{x + w / 2, y + h / 2}, mid, {0.5f, 0.5f}},
    };
    const int indices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    SDL_RenderGeometry(m_renderer, t->tex, v, 5, indices, 12);
}

namespace {

// For each corner of a convex outline, the step inward that moves both of its
// edges one pixel in (a mitred offset), so rings a given width apart stay that
// width on the straight edges and the corners alike.
std::vector<SDL_FPoint> inward_steps(const std::vector<SDL_FPoint>& pts)
{
    SDL_FPoint centre{0, 0};
    for (const SDL_FPoint& p : pts) {
        centre.x += p.x / static_cast<float>(pts.size());
        centre.y += p.y / static_cast<float>(pts.size());
    }
    const std::size_t n = pts.size();
    std::vector<SDL_FPoint> normals(n); // of the edge from i to i + 1, pointing in
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint a = pts[i];
        const SDL_FPoint b = pts[(i + 1) % n];
        SDL_FPoint nrm{-(b.y - a.y), b.x - a.x};
        const float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y);
        if (len < 1e-4f) {
            nrm = {centre.x - a.x, centre.y - a.y};
            const float l2 = std::max(1e-4f, std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y));
            normals[i] = {nrm.x / l2, nrm.y / l2};
            continue;
        }
        nrm = {nrm.x / len, nrm.y / len};
        const SDL_FPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (nrm.x * (centre.x - mid.x) + nrm.y * (centre.y - mid.y) < 0) {
            nrm = {-nrm.x, -nrm.y};
        }
        normals[i] = nrm;
    }
    std::vector<SDL_FPoint> steps(n);
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint e1 = normals[(i + n - 1) % n];
        const SDL_FPoint e2 = normals[i];
        SDL_FPoint m{e1.x + e2.x, e1.y + e2.y};
        const float len = std::max(1e-4f, std::sqrt(m.x * m.x + m.y * m.y));
        m = {m.x / len, m.y / len};
        const float k = 1.0f / std::max(0.3f, m.x * e2.x + m.y * e2.y);
        steps[i] = {m.x * k, m.y * k};
    }
    return steps;
}

SDL_FPoint along(SDL_FPoint p, SDL_FPoint step, float by)
{
    return {p.x + step.x * by, p.y + step.y * by};
}

// Rings of vertices at the given insets (pixels, negative outward) with their
// opacities, joined into triangle strips between neighbours.
void draw_rings(const std::vector<SDL_FPoint>& pts, const std::vector<SDL_FPoint>& steps,
                const std::vector<std::pair<float, Uint8>>& rings, SDL_Colour colour, std::vector<SDL_Vertex>& v,
                std::vector<int>& idx)
{
    const int n = static_cast<int>(pts.size());
    const int base = static_cast<int>(v.size());
    for (const auto& [inset, alpha] : rings) {
        SDL_Colour c = colour;
        c.a = alpha;
        for (int i = 0; i < n; ++i) {
            v.push_back({along(pts[static_cast<std::size_t>(i)], steps[static_cast<std::size_t>(i)], inset), c, {0, 0}});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const int a0 = base + static_cast<int>(r) * n;
        const int b0 = a0 + n;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            idx.insert(idx.end(), {a0 + i, a0 + j, b0 + i, b0 + i, a0 + j, b0 + j});
        }
    }
}

} // namespace

// The plates' edges are antialiased by a one-pixel ring that fades to nothing
// across the edge (the renderer blends vertex colours), at the window's own
// pixel size, as the SVG sprites are by their rasterizer.
void sdl_painter::fill_polygon(const std::vector<SDL_FPoint>& points, SDL_Colour colour)
{
    const auto steps = inward_steps(points);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    draw_rings(points, steps, {{-0.5f, 0}, {0.5f, colour.a}}, colour, v, idx);
    // The inside: a fan from the centre over the inner ring.
    const int n = static_cast<int>(points.size());
    SDL_FPoint centre{0, 0};
    for (const SDL_FPoint& p : points) {
        centre.x += p.x / static_cast<float>(n);
        centre.y += p.y / static_cast<float>(n);
    }
    const int c = static_cast<int>(v.size());
    v.push_back({centre, colour, {0, 0}});
    for (int i = 0; i < n; ++i) {
        idx.insert(idx.end(), {c, n + i, n + (i + 1) % n});
    }
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void sdl_painter::stroke_polygon(const std::vector<SDL_FPoint>& outer, float width, SDL_Colour colour)
{
    const auto steps = inward_steps(outer);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (width > 1.0f) {
        draw_rings(outer, steps,
                   {{-0.5f, 0}, {0.5f, colour.a}, {width - 0.5f, colour.a}, {width + 0.5f, 0}}, colour, v, idx);
    } else {
        // Thinner than a pixel: a pixel-wide line at the coverage it would have.
        const auto a = static_cast<Uint8>(std::lround(colour.a * std::max(0.0f, width)));
        draw_rings(outer, steps, {{width / 2 - 1, 0}, {width / 2, a}, {width / 2 + 1, 0}}, colour, v, idx);
    }
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void sdl_painter::draw_rect(const draw_call& c, bool rounded)
{
    if (c.opacity <= 0) {
        return;
    }
    const SDL_Colour col = sdl_colour(c.colours.top_left, c.opacity);
    const SDL_FRect r = scene_rect(c.x, c.y, c.x2, c.y2);
    const float line = std::max(1.0f, 1.5f * m_scale);
    if (rounded) {
        const auto outline = rounded_outline(r, static_cast<float>(corner_radius) * m_scale);
        c.filled ? fill_polygon(outline, col) : stroke_polygon(outline, line, col);
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
    if (c.filled) {
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    const SDL_FRect edges[4] = {{r.x, r.y, r.w, line},
                                {r.x, r.y + r.h - line, r.w, line},
                                {r.x, r.y, line, r.h},
                                {r.x + r.w - line, r.y, line, r.h}};
    SDL_RenderFillRectsF(m_renderer, edges, 4);
}

void sdl_painter::trim_caches()
{
    // Texts come and go with every line, an enlarged sprite with its animation; a
    // still screen presents once a tap, so a few frames is a few taps.
    constexpr std::uint64_t keep_frames = 8;
    const auto stale = [this](std::uint64_t used) { return m_frame - used > keep_frames; };
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (stale(it->second.used)) {
            SDL_DestroyTexture(it->second.tex);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_sprites.begin(); it != m_sprites.end();) {
        if (std::get<2>(it->first) != 4 && stale(it->second.used)) {
            SDL_DestroyTexture(it->second.tex);
            it = m_sprites.erase(it);
        } else {
            ++it;
        }
    }
    // A fallback font stays while names that need it are on screen.
    constexpr std::uint64_t keep_font_frames = 600;
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        if (it->second.fallback && m_frame - it->second.used > keep_font_frames) {
            if (it->second.font != nullptr) {
                TTF_CloseFont(it->second.font);
            }
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ml
