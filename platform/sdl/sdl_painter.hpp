#pragma once

#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/draw_list.hpp"
#include "game/runtime/object.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/raster_worker.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace ml {

// Draws recorded frames with an SDL renderer: the 800 x 600 scene letterboxed
// into the output, with SVG sprites and text rasterized at the output's real
// pixel size so both stay crisp at any window size.
class sdl_painter {
public:
    sdl_painter(SDL_Renderer* renderer, const asset_catalog& assets);
    ~sdl_painter();
    sdl_painter(const sdl_painter&) = delete;
    sdl_painter& operator=(const sdl_painter&) = delete;

    // Recomputes the letterbox from the renderer's output size.
    void update_layout();
    // The same for a drawing target of a given pixel size (the contact sheet's pages).
    void update_layout_for(int width, int height);
    // Whether the output keeps its pixels from one frame to the next (a page's
    // canvas that preserves its drawing): a frame then redraws only where it
    // differs from the last one drawn.
    void set_keeps_frames(bool keeps);
    // Before a frame of these calls is drawn: what it redraws. `whole`: all of
    // the output (something besides the calls changed its pixels, or more than
    // they are drawn over them). end_frame() after it.
    void begin_frame(const std::vector<draw_call>& calls, bool whole);
    void end_frame() { m_redraw.reset(); }
    // Whether the last frame begun redrew only a part of the output.
    bool drew_part() const { return m_drew_part; }
    void clear();
    void paint(const std::vector<draw_call>& calls);
    // Paints within whatever clip rectangle the caller has set.
    void paint_unclipped(const std::vector<draw_call>& calls);
    // The screen beyond the scene (a wide or tall window): the scene's backdrop
    // continued, its wide picture where it has one, else a darkened blur of its
    // own edges, and the scene's full-screen veils over it. Nothing else of the
    // frame is drawn there.
    void paint_beyond(const std::vector<draw_call>& calls);
    // The output rectangle the scene takes, in pixels.
    SDL_FRect scene_area() const { return scene_rect(0, 0, 800, 600); }

    // Scene point of an output pixel.
    SDL_FPoint to_scene(float px, float py) const;
    // Output pixels per scene pixel.
    float scale() const { return m_scale; }
    SDL_FRect scene_rect(double x1, double y1, double x2, double y2) const;
    // Width in scene pixels of a text in a font (for the name prompt's caret).
    double measure(const std::string& font, const std::string& text);
    // What to keep drawable: the sprite images the game names (what is shown and
    // what the next taps show). Those named are rasterized ahead on the worker, with
    // a backdrop's pictures for beyond the scene; of the rest, only the latest few stay.
    void keep_ahead(const std::vector<sprite_image>& sprites);
    // Lets go of texts, enlarged sprites and fallback fonts not drawn lately.
    void trim_caches();
    // Fonts that could not be opened (a file still downloading) are tried again,
    // and texts drawn without them are drawn anew.
    void retry_missing_fonts();
    // Called with a font file's path when it cannot be opened yet (a page still fetching it).
    std::function<void(const std::string& path)> on_missing_file;
    // Where images cannot be made on a thread: makes one ahead of need now, or
    // the texture of one made; false if none was waiting.
    bool work_ahead();
    // Whether the frame draws from a file still on its way (a page's late file);
    // each such file is asked for first. Drawn now, the frame would be wrong.
    bool waits_for_files(const std::vector<draw_call>& calls);
    // Whether a font of the game's texts (not a fallback) is still on its way:
    // text measured with it now would be laid out wrong.
    bool text_fonts_to_come();

private:
    struct texture {
        SDL_Texture* tex = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t used = 0;
        // Every pixel fully opaque: drawn whole, it needs no blending.
        bool opaque = false;
        bool nearest = false; // sampled without filtering (sprites are made filtered)
    };
    using sprite_key = std::tuple<std::string, int, int>; // name, image, size bucket
    using text_key = std::tuple<std::string, int, std::string, int, int>;
    struct open_font {
        TTF_Font* font = nullptr;
        bool fallback = false;
        std::uint64_t used = 0;
    };

    // The named font, else the dialogue font (texts that name none, or an unknown one).
    const font_asset* font_asset_for(const std::string& name) const;
    TTF_Font* font(const std::string& name, double size_in_scene, bool fallback = false);
    // A font with the game's fallback fonts behind it, at the current scale.
    std::optional<font_chain> chain(const std::string& name);
    texture* sprite_texture(const sprite_asset& s, int image, double object_scale);
    texture* text_texture(const draw_call& c);
    void draw_sprite(const draw_call& c);
    void draw_text(const draw_call& c);
    void draw_rect(const draw_call& c, bool rounded);
    void prefetch();
    // The sprite images to have ready: those the game names, then those it named lately.
    std::vector<sprite_image> named_images() const;
    // Lets go of sprites neither named nor drawn in the last frame, but the latest few.
    void release_unneeded();
    // Pixel size of a backdrop's wide picture beyond the scene, and its size in scene pixels.
    std::optional<std::tuple<int, int, double, double>> wide_size(const sprite_asset& s) const;
    // Whether the window shows anything beyond the scene.
    bool has_margins() const { return m_offset_x >= 0.5f || m_offset_y >= 0.5f; }
    // A picture for beyond the scene (the blur, a wide picture), kept by file and pixel size.
    SDL_Texture* beyond_texture(const std::string& file, int width, int height);
    // Where painting starts: nothing under the last opaque rectangle over the whole scene shows.
    static std::size_t first_shown(const std::vector<draw_call>& calls);
    // The output pixels a call draws on, a little widened for edges and filtering;
    // empty when it draws nothing.
    SDL_Rect call_bounds(const draw_call& c);
    // The calls paint_beyond() takes what it draws from.
    std::vector<draw_call> beyond_inputs(const std::vector<draw_call>& calls) const;
    // Runs `draw` with the renderer clipped to `r` (null: the whole output), once
    // for each part of it the frame redraws (none if it redraws none of r).
    void within(const SDL_Rect* r, const std::function<void()>& draw);
    void fill_polygon(const std::vector<SDL_FPoint>& points, SDL_Colour colour);
    void stroke_polygon(const std::vector<SDL_FPoint>& points, float width, SDL_Colour colour);

    // The blur beyond the scene is the backdrop drawn this small and stretched back up.
    static constexpr int beyond_blur_w = 24;
    static constexpr int beyond_blur_h = 18;

    SDL_Renderer* m_renderer;
    const asset_catalog& m_assets;
    // Pixel size a sprite is rasterized at: its scene size times the scale, within the renderer's texture limit.
    std::pair<int, int> raster_size(const sprite_asset& s, double raster) const;

    int m_max_texture = 2048;
    float m_scale = 1;
    float m_offset_x = 0;
    float m_offset_y = 0;
    std::uint64_t m_frame = 0;
    std::map<std::pair<std::string, int>, open_font> m_fonts;
    std::set<std::string> m_fonts_coming; // font files asked for with on_missing_file, not yet tried again
    std::vector<sprite_image> m_ahead;
    // When each sprite image was last named: one that drops out of the list for a tap
    // or two (a chapter's lookahead slides past it and back) is kept meanwhile.
    std::map<std::pair<std::string, int>, std::uint64_t> m_named;
    std::map<sprite_key, texture> m_sprites;
    std::map<text_key, texture> m_texts;
    raster_worker m_worker;
    struct beyond_picture {
        std::string file;
        int width = 0;
        int height = 0;
        SDL_Texture* tex = nullptr; // null: could not be drawn (a late file not there yet)
        std::uint64_t used = 0;
    };
    std::vector<beyond_picture> m_beyond;
    // Files known to be here, by path: asked of the platform once each.
    bool to_come(const std::string& path);
    std::set<std::string, std::less<>> m_here;
    bool m_text_fonts_here = false;
    bool m_ahead_to_come = false; // an image to make ahead waited for its file: try again when files land
    // The last frame drawn, for the next to redraw only where it differs.
    struct drawn_frame {
        std::vector<draw_call> calls;
        std::vector<SDL_Rect> bounds;
        std::vector<draw_call> beyond;
        int width = 0;
        int height = 0;
        float scale = 0;
        float offset_x = 0;
        float offset_y = 0;
    };
    // Where `now` may differ from `before` on the output, in rectangles that do
    // not overlap (none: nowhere); nullopt: anywhere.
    static std::optional<std::vector<SDL_Rect>> changed_area(const drawn_frame& before, const drawn_frame& now);
    bool m_keeps_frames = false;
    bool m_drew_part = false;
    std::optional<drawn_frame> m_drawn;
    // What this frame redraws, rectangles apart (none: nothing); nullopt: all of it.
    std::optional<std::vector<SDL_Rect>> m_redraw;
};

} // namespace ml
