#pragma once

#include "game/runtime/asset_catalog.hpp"

#include <string>
#include <vector>

namespace ml {

// Loads every image, font and sound file as the window would, and names each that fails.
std::vector<std::string> check_assets_load(const asset_catalog& assets);

} // namespace ml
