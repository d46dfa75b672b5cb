#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace ml {

class asset_catalog;
class sdl_painter;

// Draws every sprite and backdrop with its name onto one PNG; returns the exit code.
int draw_contact_sheet(SDL_Renderer* renderer, sdl_painter& painter, const asset_catalog& assets,
                       const std::filesystem::path& file);

} // namespace ml
