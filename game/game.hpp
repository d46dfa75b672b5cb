#pragma once

#include "game/chapters/chapter_loader.hpp"
#include "game/frontend/frontend_kinds.hpp"
#include "game/names.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/kind_registry.hpp"
#include "game/runtime/world.hpp"
#include "game/state/settings.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ml {

// Everything the game reads at start: assets, settings and chapter scripts,
// checked together. A game with errors does not start.
struct game_content {
    asset_catalog assets;
    settings config;
    chapter_library chapters;
    std::filesystem::path chapters_dir; // where the chapter scripts were read from
    std::vector<std::string> errors;

    // The chapter scripts come from asset_root/chapters unless another folder is given.
    static std::unique_ptr<game_content> load(const std::filesystem::path& asset_root,
                                              const std::optional<std::filesystem::path>& chapters = std::nullopt);
};

// Every object kind of the game, by name.
kind_registry make_kinds(const game_content& content);
// Every scene of the game with its objects; the first is where a run starts.
std::vector<scene_def> make_scenes();
// The game's world on a back-end's services, started: the one place kinds and scenes are wired.
std::unique_ptr<world> make_world(const game_content& content, const services& s);
// Cross-checks of scripts, scenes, kinds and assets; each error names its source.
std::vector<std::string> check_game(const game_content& content);
// Every scene entered once, drawing nowhere: each object must draw a sprite that exists.
std::vector<std::string> check_scene_sprites(const game_content& content);
// The link buttons against settings.ini's [links]: each link a button opens is
// there, and each there is opened by a button.
std::vector<std::string> check_links(std::span<const link_button_def> buttons, const settings& config);
// The names game code uses (code_names()), each against the table it must be in.
std::vector<std::string> check_code_names(std::span<const code_name> names, const std::vector<scene_def>& scenes,
                                          const kind_registry& kinds, const asset_catalog& assets);

} // namespace ml
