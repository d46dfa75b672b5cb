#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace ml {

class asset_catalog;
class sdl_painter;

// Loads every image, font and sound file as the window would, and names each that fails.
std::vector<std::string> check_assets_load(const asset_catalog& assets);

// Draws every sprite and backdrop with its name onto one PNG; returns the exit code.
int draw_contact_sheet(SDL_Renderer* renderer, sdl_painter& painter, const asset_catalog& assets,
                       const std::filesystem::path& file);

} // namespace ml
