#pragma once

#include "game/runtime/ini_store.hpp"

#include <span>
#include <string>

namespace ml {

class world;

inline constexpr const char* save_file_name = "savegame.ini";
inline constexpr const char* save_section = "save1";

// The 25 saved keys, in the order they are written and read.
std::span<const char* const> save_keys();

// Writes the player record to savegame.ini. A failed write leaves the game as
// it was: the old file whole, the record in memory unchanged.
// Where storage finishes later (a browser), the outcome is told at a later
// tick, by report_save_outcome.
void save_game(world& w);
// What became of a save that storage finished later: a failure shows the
// notice and keeps the record for the next try, as a failure at once does.
void report_save_outcome(world& w, storage_error outcome, const std::string& kept_message);
// Reads the player record back; every key it cannot read keeps its value.
void load_game(world& w);
// The end of a chapter: the chapter reached rises by one, the record is saved,
// the full-screen advert is shown.
void end_chapter(world& w);
void call_ads(world& w);

} // namespace ml
