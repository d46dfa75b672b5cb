#pragma once

#include "game/game.hpp"
#include "game/runtime/driver_host.hpp"
#include "game/state/store.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ml {

// Where --warp opens the game: a script's file name and a line of it
// (chapter_02.txt:34), or a label (chapter_02.txt@harbour).
struct warp_target {
    std::string file;
    int line = 0;
    std::string label;
};

// The options a warp's route takes: by choice label (harbour=b), or in the
// order the choices come (b,a); every other choice takes its first option.
struct warp_picks {
    std::map<std::string, char> by_label;
    std::vector<char> in_order;
    std::size_t taken = 0; // choices met so far on the way
};

struct warp_place {
    const chapter_script* script = nullptr;
    int frame = 0;
};

std::optional<warp_target> parse_warp(const std::string& arg, std::string& error);
std::optional<warp_picks> parse_warp_choices(const std::string& arg, std::string& error);
// The frame the target names: the label's, or the frame whose lines hold that line.
std::optional<warp_place> find_warp(const warp_target& t, const std::vector<chapter_script>& scripts, std::string& error);

// Plays a new game the way a player would, taking the picked options and
// answering the name prompt with the name it offers, up to the place: its
// line on screen (a choice's question up, its buttons standing). With
// `stop_at_chapter`, it stops as the place's chapter begins instead; without
// `new_game`, it goes on from where the host's game stands. The host's
// storage is written as a player's would be: give it a folder of its own.
bool play_to(driver_host& host, const warp_place& place, warp_picks& picks, bool stop_at_chapter,
             std::string& error, bool new_game = true);

} // namespace ml
