#pragma once

#include <span>

namespace ml {

class world;

inline constexpr const char* save_file_name = "savegame.ini";
inline constexpr const char* save_section = "save1";

// The 25 saved keys, in the order they are written and read.
std::span<const char* const> save_keys();

// Writes the player record to savegame.ini. A failed write leaves the game as
// it was: the old file whole, the record in memory unchanged.
void save_game(world& w);
// Reads the player record back; every key it cannot read keeps its value.
void load_game(world& w);
// The end of a chapter: the chapter reached rises by one, the record is saved,
// the full-screen advert is shown.
void end_chapter(world& w);
void call_ads(world& w);

} // namespace ml
