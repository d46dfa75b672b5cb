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
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    const int pages_down = (rows + page_rows - 1) / page_rows;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, columns * static_cast<int>(cell_w), pages_down * page_h, 32,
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
                if (col / page_columns != page_x || row / page_rows != page_y) {
                    continue;
                }
                const double cx = (col % page_columns) * cell_w;
                const double cy = (row % page_rows) * cell_h;
                const sprite_asset& s = *assets.sprite(cells[k].first);
                // Room under the image for a name on two lines.
                constexpr double label_h = 52;
                const double fit = std::min({1.0, (cell_w - 12) / s.width, (cell_h - label_h - 8) / s.height});
                sheet.rect(cx + 4, cy + 4, cx + cell_w - 4, cy + cell_h - label_h, colour{70, 76, 96}, 1, true);
                sheet.sprite(s.name, cells[k].second, cx + cell_w / 2 - (s.width / 2 - s.origin_x) * fit,
                             cy + 4 + (cell_h - label_h - 4) / 2 - (s.height / 2 - s.origin_y) * fit, 1, fit, fit);
                std::string label = s.files.size() > 1 ? s.name + " " + std::to_string(cells[k].second) : s.name;
                // A name too wide for its cell breaks after the last underscore that still fits.
                if (painter.measure("", label) > cell_w - 12) {
                    for (std::size_t at = label.rfind('_'); at != std::string::npos && at > 0; at = label.rfind('_', at - 1)) {
                        if (painter.measure("", label.substr(0, at + 1)) <= cell_w - 12) {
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
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, page->pixels, page->pitch);
            SDL_Rect at{page_x * page_w, page_y * page_h, page_w, page_h};
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page, nullptr, out, &at);
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    const bool ok = IMG_SavePNG(out, file.c_str()) == 0;
    SDL_FreeSurface(page);
    SDL_FreeSurface(out);
    std::cout << (ok ? "wrote " : "could not write ") << file.string() << " (" << cells.size() << " images)\n";
    return ok ? 0 : 1;
}

} // namespace ml
