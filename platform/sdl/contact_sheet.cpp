/*
 * Builds one picture in memory from many small renderings and saves it as a PNG. Each page is
 * collected in a draw list, painted onto a reused target texture, read back into a surface and
 * copied to its place on the output surface. The wide pictures follow below: their names take the
 * same path through the painter, while the pictures are decoded from their files and copied
 * straight onto the output. The renderer's target is switched to the texture for all of this and
 * set back before the texture is destroyed.
 */
#include "platform/sdl/contact_sheet.hpp"

#include "game/runtime/colours.hpp"
#include "game/runtime/draw_list.hpp"
#include "platform/sdl/sdl_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iostream>

namespace ml {

int draw_contact_sheet(SDL_Renderer* renderer, sdl_painter& painter, const asset_catalog& assets,
                       const std::filesystem::path& file)
{
    // Every sprite image and backdrop in a cell with its name. Pages of
    // 4 x 3 cells are drawn one at a time (a drawing target may not exceed 2048 pixels)
    // and laid side by side on one picture.
    std::vector<std::pair<std::string, int>> cells;
    for (const auto& [name, s] : assets.sprites()) {
        for (int i = 0; i < static_cast<int>(s.files.size()); ++i) {
            cells.emplace_back(name, i);
        }
    }
    constexpr int columns = 8;
    constexpr int page_columns = 4;
    constexpr int page_rows = 3;
    constexpr double cell_w = 200;
    constexpr double cell_h = 190;
    constexpr int page_w = static_cast<int>(page_columns * cell_w);
    constexpr int page_h = static_cast<int>(page_rows * cell_h);
    // Both divisions round up: 25 cells take (25 + 7) / 8 = 4 rows, and those take (4 + 2) / 3 = 2
    // pages down, so a part-filled row or page still gets its space.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    const int pages_down = (rows + page_rows - 1) / page_rows;
    // Below the pages, every wide picture, two cells wide, four to a row.
    std::vector<const sprite_asset*> wides;
    for (const auto& [name, s] : assets.sprites()) {
        if (!s.wide_file.empty()) {
            wides.push_back(&s);
        }
    }
    constexpr int wide_columns = columns / 2;
    const int wide_rows = static_cast<int>((wides.size() + wide_columns - 1) / wide_columns);
    const int wide_top = pages_down * page_h;
    constexpr int wide_cell_h = 200; // a 392 x 168 picture and its name under it
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, columns * static_cast<int>(cell_w),
                                                      wide_top + wide_rows * wide_cell_h, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, page_w, page_h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, page_w, page_h);
    if (out == nullptr || page == nullptr || target == nullptr || SDL_SetRenderTarget(renderer, target) != 0) {
        std::cerr << "midnight-letters: cannot draw the contact sheet: " << SDL_GetError() << '\n';
        return 1;
    }
    painter.update_layout_for(800, 600);
    for (int page_y = 0; page_y < pages_down; ++page_y) {
        for (int page_x = 0; page_x < columns / page_columns; ++page_x) {
            draw_list sheet;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const int col = static_cast<int>(k % columns);
                const int row = static_cast<int>(k / columns);
                // The sheet's column and row pick the page, and their remainders the place on it.
                // Cell 13 is column 5, row 1: page 1 across, 0 down, drawn at x = 200, y = 190 of
                // that page.
                if (col / page_columns != page_x || row / page_rows != page_y) {
                    continue;
                }
                const double cx = (col % page_columns) * cell_w;
                const double cy = (row % page_rows) * cell_h;
                const sprite_asset& s = *assets.sprite(cells[k].first);
                // Room under the image for a name on two lines.
                constexpr double label_h = 52;
                // Shrinks to fit but never enlarges, as 1.0 caps it. A 376 x 100 sprite gets
                // min(1, 188 / 376, 130 / 100) = 0.5.
                const double fit = std::min({1.0, (cell_w - 12) / s.width, (cell_h - label_h - 8) / s.height});
                sheet.rect(cx + 4, cy + 4, cx + cell_w - 4, cy + cell_h - label_h, colour{70, 76, 96}, 1, true);
                // The sprite is placed by its origin, so the position is moved by the scaled
                // distance between origin and centre. With width 100, origin_x 20 and fit 1, x is
                // cx + 70, and the picture spans cx + 50 to cx + 150, the middle of the cell.
                sheet.sprite(s.name, cells[k].second, cx + cell_w / 2 - (s.width / 2 - s.origin_x) * fit,
                             cy + 4 + (cell_h - label_h - 4) / 2 - (s.height / 2 - s.origin_y) * fit, 1, fit, fit);
                std::string label = s.files.size() > 1 ? s.name + " " + std::to_string(cells[k].second) : s.name;
                // A name too wide for its cell breaks after the last underscore that still fits.
                if (painter.measure("", label) > cell_w - 12) {
                    // Searching from the right finds the longest first line that fits. The test at
                    // > 0 also keeps at - 1 from wrapping round. A name with no fitting underscore
                    // stays on one line.
                    for (std::size_t at = label.rfind('_'); at != std::string::npos && at > 0; at = label.rfind('_', at - 1)) {
                        if (painter.measure("", label.substr(0, at + 1)) <= cell_w - 12) {
                            // The '#' is the line break; the underscore stays at the end of the
                            // first line.
                            label.insert(at + 1, "#");
                            break;
                        }
                    }
                }
                sheet.text("", cx + 6, cy + cell_h - label_h + 2, label, 0, 0,
                           corner_colours::plain(colours::white), 1);
            }
            SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
            SDL_RenderClear(renderer);
            painter.paint(sheet.calls());
            // Reads from the current target, so it must run before the next page clears that same
            // texture.
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, page->pixels, page->pitch);
            SDL_Rect at{page_x * page_w, page_y * page_h, page_w, page_h};
            // Copies the pixels as they are, alpha included, instead of blending them with the
            // still empty output.
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page, nullptr, out, &at);
        }
    }
    // The wide pictures' names, a page at a time, then the pictures themselves.
    for (int wr = 0; wr < wide_rows; ++wr) {
        for (int half = 0; half < 2; ++half) {
            draw_list sheet;
            for (int k = 0; k < wide_columns / 2; ++k) {
                // Index into wides from row, half and place in the half: wr = 1, half = 1, k = 0
                // gives 4 + 2 + 0 = 6, the third picture of the second row. The last row may be
                // short, hence the bounds test.
                const std::size_t at = static_cast<std::size_t>(wr * wide_columns + half * (wide_columns / 2) + k);
                if (at >= wides.size()) {
                    continue;
                }
                const double cx = k * 2 * cell_w;
                // The picture will cover y = 4 to 172 at its usual 168 pixels of height, so the
                // name starts two pixels below it.
                sheet.text("", cx + 6, 174, wides[at]->name + " (wide)", 0, 0,
                           corner_colours::plain(colours::white), 1);
            }
            SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
            SDL_RenderClear(renderer);
            painter.paint(sheet.calls());
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, page->pixels, page->pitch);
            // Only the top 200 pixels of the 570-pixel page hold this strip; the rest is left out
            // of the copy.
            SDL_Rect src{0, 0, page_w, wide_cell_h};
            SDL_Rect at{half * page_w, wide_top + wr * wide_cell_h, page_w, wide_cell_h};
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page, &src, out, &at);
        }
    }
    // Must follow the name strips: their copy replaces everything in its area and would wipe out
    // pictures already placed there.
    for (std::size_t k = 0; k < wides.size(); ++k) {
        const sprite_asset& s = *wides[k];
        const double w = 2 * cell_w - 8;
        // Keeps the picture's own proportions, or takes 7 to 3 when no width is recorded: 392 * 3
        // / 7 = 168.
        const double h = s.wide_width > 0 ? w * s.wide_height / s.wide_width : w * 3 / 7;
        const std::string path = (assets.root() / s.wide_file).string();
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* img = rw == nullptr ? nullptr : IMG_LoadSizedSVG_RW(rw, static_cast<int>(w), static_cast<int>(h));
        if (rw != nullptr) {
            SDL_RWclose(rw);
        }
        if (img == nullptr) {
            std::cerr << "midnight-letters: " << path << ": " << IMG_GetError() << '\n';
            continue;
        }
        const int col = static_cast<int>(k) % wide_columns;
        const int row = static_cast<int>(k) / wide_columns;
        // Each picture spans two cells, so k = 6 (column 2, row 1) lands at x = 2 * 2 * 200 + 4 =
        // 804 and y = wide_top + 204.
        SDL_Rect at{col * 2 * static_cast<int>(cell_w) + 4, wide_top + row * wide_cell_h + 4, img->w, img->h};
        SDL_BlitSurface(img, nullptr, out, &at);
        SDL_FreeSurface(img);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    const bool ok = IMG_SavePNG(out, file.c_str()) == 0;
    SDL_FreeSurface(page);
    SDL_FreeSurface(out);
    std::cout << (ok ? "wrote " : "could not write ") << file.string() << " (" << cells.size() << " images, "
              << wides.size() << " wide)\n";
    return ok ? 0 : 1;
}

} // namespace ml
