// A frame over the last one kept on the output: only where the two differ is drawn again.
#include "platform/sdl/sdl_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ml {

namespace {

constexpr double scene_w = 800;
constexpr double scene_h = 600;
// Pixels around a call's own rectangle that its drawing may reach (antialiased
// rings half a pixel out, linear filtering at a fractional edge).
constexpr int reach = 2;

SDL_Rect outward(SDL_FRect r, float by)
{
    const int x0 = static_cast<int>(std::floor(r.x - by));
    const int y0 = static_cast<int>(std::floor(r.y - by));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w + by));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h + by));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

long long area(const SDL_Rect& r)
{
    return static_cast<long long>(r.w) * r.h;
}

// The rectangles joined until none overlaps another (each pixel is then drawn
// in one of them only), and while joining two costs little more than both.
std::vector<SDL_Rect> apart(std::vector<SDL_Rect> rects)
{
    constexpr std::size_t most = 4;
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < rects.size() && !joined; ++b) {
                SDL_Rect both;
                SDL_UnionRect(&rects[a], &rects[b], &both);
                const bool cheap = area(both) <= (area(rects[a]) + area(rects[b])) * 5 / 4;
                if (SDL_HasIntersection(&rects[a], &rects[b]) || cheap || rects.size() > most) {
                    rects[a] = both;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                }
            }
        }
    }
    return rects;
}

} // namespace

std::optional<std::vector<SDL_Rect>> sdl_painter::changed_area(const drawn_frame& before, const drawn_frame& now)
{
    // The calls both frames drew alike and in the same order, matched as the longest
    // such sequence: a pixel that none of the others touches was drawn by the same
    // calls in the same order in both, so it is the same. Only the others' pixels change.
    const std::size_t n = before.calls.size();
    const std::size_t m = now.calls.size();
    if (n * m > 1u << 20) {
        return std::nullopt;
    }
    const auto alike = [&](std::size_t i, std::size_t j) {
        return before.calls[i] == now.calls[j] && SDL_RectEquals(&before.bounds[i], &now.bounds[j]);
    };
    // Longest common sequence of the rest from (i, j), filled from the end.
    std::vector<std::uint16_t> rest((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return rest[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = alike(i, j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::vector<SDL_Rect> changed;
    const auto add = [&](const SDL_Rect& r) {
        if (!SDL_RectEmpty(&r)) {
            changed.push_back(r);
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && alike(i, j) && at(i, j) == at(i + 1, j + 1) + 1) {
            ++i;
            ++j;
        } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
            add(before.bounds[i++]);
        } else {
            add(now.bounds[j++]);
        }
    }
    return apart(std::move(changed));
}

void sdl_painter::set_keeps_frames(bool keeps)
{
    m_keeps_frames = keeps;
    m_drawn.reset();
    m_redraw.reset();
}

SDL_Rect sdl_painter::call_bounds(const draw_call& c)
{
    if (c.opacity <= 0) {
        return {0, 0, 0, 0};
    }
    switch (c.kind) {
    case draw_call::op::sprite: {
        const sprite_asset* s = m_assets.sprite(c.name);
        if (s == nullptr || c.scale_x == 0 || c.scale_y == 0) {
            return {0, 0, 0, 0};
        }
        const double left = c.x - s->origin_x * c.scale_x;
        const double top = c.y - s->origin_y * c.scale_y;
        return outward(scene_rect(left, top, left + s->width * c.scale_x, top + s->height * c.scale_y), reach);
    }
    case draw_call::op::text: {
        if (c.text.empty()) {
            return {0, 0, 0, 0};
        }
        const texture* t = text_texture(c);
        if (t == nullptr) {
            return {0, 0, 0, 0};
        }
        const float x = m_offset_x + static_cast<float>(c.x) * m_scale - (c.centred ? static_cast<float>(t->w) / 2 : 0);
        const float y = m_offset_y + static_cast<float>(c.y) * m_scale;
        return outward({x, y, static_cast<float>(t->w), static_cast<float>(t->h)}, reach);
    }
    case draw_call::op::rect:
    case draw_call::op::round_rect:
        // A stroke lies inside its rectangle; the edge's ring reaches half a pixel out.
        return outward(scene_rect(c.x, c.y, c.x2, c.y2), reach);
    }
    return {0, 0, 0, 0};
}

std::vector<draw_call> sdl_painter::beyond_inputs(const std::vector<draw_call>& calls) const
{
    // Every backdrop and every veil over the whole scene: more than paint_beyond() reads, never less.
    std::vector<draw_call> in;
    for (const draw_call& c : calls) {
        const bool veil = c.kind == draw_call::op::rect && c.filled && std::min(c.x, c.x2) <= 0 &&
                          std::min(c.y, c.y2) <= 0 && std::max(c.x, c.x2) >= scene_w && std::max(c.y, c.y2) >= scene_h;
        const sprite_asset* s = c.kind == draw_call::op::sprite ? m_assets.sprite(c.name) : nullptr;
        if (veil || (s != nullptr && s->role == asset_role::backdrop)) {
            in.push_back(c);
        }
    }
    return in;
}

void sdl_painter::begin_frame(const std::vector<draw_call>& calls, bool whole)
{
    m_redraw.reset();
    m_drew_part = false;
    if (!m_keeps_frames) {
        return;
    }
    drawn_frame now;
    SDL_GetRendererOutputSize(m_renderer, &now.width, &now.height);
    now.scale = m_scale;
    now.offset_x = m_offset_x;
    now.offset_y = m_offset_y;
    now.calls = calls;
    now.bounds.assign(calls.size(), SDL_Rect{0, 0, 0, 0});
    for (std::size_t i = first_shown(calls); i < calls.size(); ++i) {
        now.bounds[i] = call_bounds(calls[i]);
    }
    if (has_margins()) {
        now.beyond = beyond_inputs(calls);
    }
    const drawn_frame* last = m_drawn ? &*m_drawn : nullptr;
    if (!whole && last != nullptr && last->width == now.width && last->height == now.height &&
        last->scale == now.scale && last->offset_x == now.offset_x && last->offset_y == now.offset_y &&
        last->beyond == now.beyond) {
        if (auto changed = changed_area(*last, now)) {
            // The calls draw only on the scene (paint() clips them to it).
            const SDL_Rect scene{static_cast<int>(std::floor(m_offset_x)), static_cast<int>(std::floor(m_offset_y)),
                                 static_cast<int>(std::ceil(scene_w * m_scale)),
                                 static_cast<int>(std::ceil(scene_h * m_scale))};
            std::vector<SDL_Rect> redraw;
            for (const SDL_Rect& r : *changed) {
                SDL_Rect on_scene;
                if (SDL_IntersectRect(&r, &scene, &on_scene)) {
                    redraw.push_back(on_scene);
                }
            }
            m_redraw = std::move(redraw);
        }
    }
    m_drew_part = m_redraw.has_value();
    m_drawn = std::move(now);
}

void sdl_painter::within(const SDL_Rect* r, const std::function<void()>& draw)
{
    if (!m_redraw) {
        SDL_RenderSetClipRect(m_renderer, r);
        draw();
        return;
    }
    for (const SDL_Rect& part : *m_redraw) {
        SDL_Rect clip = part;
        if (r != nullptr && !SDL_IntersectRect(r, &part, &clip)) {
            continue;
        }
        if (!SDL_RectEmpty(&clip)) {
            SDL_RenderSetClipRect(m_renderer, &clip);
            draw();
        }
    }
}

} // namespace ml
