/*
 * Test-loads the catalogue's files and draws its sprite images onto one PNG. The load check runs
 * its own SDL session, from SDL_Init to SDL_Quit, and gathers failures as text. The contact sheet
 * works on the caller's renderer and painter: it lists the images as cells, paints them page by
 * page into a texture, reads the pixels back and copies them to their place on the full picture,
 * which is saved last.
 */
#include "app/asset_tools.hpp"

#include "game/runtime/draw_list.hpp"
#include "game/story/cast.hpp"
#include "platform/sdl/sdl_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>

namespace ml {

// A file that fails adds a message and the loop goes on, so one run reports several bad files. If
// SDL or SDL_ttf does not start, that single message is the whole result.
std::vector<std::string> check_assets_load(const asset_catalog& assets)
{
    std::vector<std::string> errors;
    // The hint must come before SDL_Init, which picks the audio driver; the dummy one needs no
    // sound device.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        return {std::string("cannot start SDL to load the assets: ") + SDL_GetError()};
    }
    for (const auto& [name, s] : assets.sprites()) {
        for (const std::string& file : s.files) {
            const std::string path = (assets.root() / file).string();
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* image = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
            // image loaded.
            if (rw != nullptr) {
                SDL_RWclose(rw);
            }
            if (image == nullptr) {
                errors.push_back(path + ": sprite " + name + " does not load: " + IMG_GetError());
            }
            SDL_FreeSurface(image);
        }
    }
    for (const auto& [name, f] : assets.fonts()) {
        TTF_Font* font = TTF_OpenFont((assets.root() / f.file).c_str(), 20);
        if (font == nullptr) {
            errors.push_back((assets.root() / f.file).string() + ": font " + name + " does not load");
        }
        TTF_CloseFont(font);
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) {
        for (const auto& [name, snd] : assets.sounds()) {
            const std::string path = (assets.root() / snd.file).string();
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            if (music == nullptr) {
                errors.push_back(path + ": sound " + name + " does not load: " + Mix_GetError());
            }
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
    }
    TTF_Quit();
    // SDL_Quit shuts down every SDL subsystem, so call this function only while nothing else in
    // the process is using SDL.
    SDL_Quit();
    return errors;
}

int draw_contact_sheet(SDL_Renderer* renderer, sdl_painter& painter, const asset_catalog& assets,
                       const std::filesystem::path& file)
{
    // Every sprite image and backdrop in a cell with its name (spr_ left off). Pages of
    // 4 x 3 cells are drawn one at a time (a drawing target may not exceed 2048 pixels)
    // and laid side by side on one picture.
    std::vector<std::pair<std::string, int>> cells;
    // A sprite with three images takes three cells in a row, told apart by the image index.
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
    // Both divisions round up. With 30 cells there are (30 + 7) / 8 = 4 rows and (4 + 2) / 3 = 2
    // pages down, so the picture is 1600 x 1140.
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
                // Keeps only the cells of this page. Cell 13 is in column 5, row 1, so it belongs
                // to page_x 1, page_y 0 and is drawn there at cx 200, cy 190.
                if (col / page_columns != page_x || row / page_rows != page_y) {
                    continue;
                }
                const double cx = (col % page_columns) * cell_w;
                const double cy = (row % page_rows) * cell_h;
                const sprite_asset& s = *assets.sprite(cells[k].first);
                // Shrinks to fit 188 x 150 but never enlarges: a 376 x 200 sprite gets min(1, 0.5,
                // 0.75) = 0.5.
                const double fit = std::min({1.0, (cell_w - 12) / s.width, (cell_h - 40) / s.height});
                sheet.rect(cx + 4, cy + 4, cx + cell_w - 4, cy + cell_h - 32, colour{70, 76, 96}, 1, true);
                // A sprite is placed by its origin, so the scaled distance from origin to image
                // centre is taken off to centre the image in the box. At width 376, origin_x 0 and
                // fit 0.5, x is cx + 100 - 94 = cx + 6.
                sheet.sprite(s.name, cells[k].second, cx + cell_w / 2 - (s.width / 2 - s.origin_x) * fit,
                             cy + 4 + (cell_h - 36) / 2 - (s.height / 2 - s.origin_y) * fit, 1, fit, fit);
                const std::string shown = s.name.starts_with("spr_") ? s.name.substr(4) : s.name;
                // The index is shown only where a sprite has several images.
                const std::string label = s.files.size() > 1 ? shown + " " + std::to_string(cells[k].second) : shown;
                sheet.text("font_dialogue", cx + 6, cy + cell_h - 28, label, 0, 0,
                           corner_colours::plain(colours::white), 1);
            }
            SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
            SDL_RenderClear(renderer);
            painter.paint(sheet.calls());
            // Reads from the current render target, so this has to follow the painting and come
            // before the target is reset.
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, page->pixels, page->pitch);
            SDL_Rect at{page_x * page_w, page_y * page_h, page_w, page_h};
            // Without this the blit would blend by alpha with the empty picture instead of copying
            // the pixels as they are.
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page, nullptr, out, &at);
        }
    }
    // The renderer goes back to its default target before the texture it was drawing into is
    // destroyed.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    const bool ok = IMG_SavePNG(out, file.c_str()) == 0;
    SDL_FreeSurface(page);
    SDL_FreeSurface(out);
    std::cout << (ok ? "wrote " : "could not write ") << file.string() << " (" << cells.size() << " images)\n";
    return ok ? 0 : 1;
}

} // namespace ml
