#pragma once

#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/world.hpp"
#include "game/state/read_lines.hpp"
#include "game/state/reading_prefs.hpp"
#include "game/state/settings.hpp"
#include "game/state/store.hpp"

namespace ml {

// What every handler of the game reaches beside the world's services: the one
// record, the settings and the asset list. make_world gives each world one.
struct game_context final : world_context {
    game_context(const settings& s, const asset_catalog& a) : config(s), assets(a) {}

    store record;
    // The player's reading settings and the lines read, from their own files beside the save.
    reading_prefs prefs;
    read_lines lines;
    // The player has been told this run that the save is damaged (reset when it is set aside).
    bool told_damaged_save = false;
    const settings& config;
    const asset_catalog& assets;
};

// The context of a world that make_world made.
game_context& game_of(const world& w);

} // namespace ml
