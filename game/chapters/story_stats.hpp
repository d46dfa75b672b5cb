#pragma once

#include "game/story/chapter_script.hpp"

#include <string>
#include <vector>

namespace ml {

// What one path through a chapter (or the game) puts in front of the player.
struct reading {
    int lines = 0;
    int words = 0;
};

struct chapter_stats {
    std::string object_name;
    std::string title;
    bool optional = false;  // the arcade chapter: off the main route
    reading written;        // every text in the file, all alternatives
    reading shortest;       // the route with the fewest words
    reading longest;        // the route with the most words
    long routes = 1;        // option combinations of this chapter's own choices
    int choice_lines = 0;   // replies and variants: their text follows a choice
    int echo_lines = 0;     // lines whose text follows the store
};

struct game_stats {
    std::vector<chapter_stats> chapters; // in the order given
    reading written;
    reading shortest; // the optional chapters left out
    reading longest;  // the optional chapters taken
    double routes = 1;
    int choice_lines = 0;
    int echo_lines = 0;
};

// Words of a text as drawn: "#" breaks count as blanks, the player's name as one word.
int count_words(const story_text& text);

// Plays every route of the story on paper: the numbered chapters in number order
// from a new game's store, each option's effects applied, so an echo shows the
// text the store of that route picks. An optional chapter is read against every
// store the story can have after its first chapter.
game_stats measure_game(const std::vector<chapter_script>& scripts);

// Reading time at the given pace, as "m:ss".
std::string reading_time(int words, int words_per_minute = 200);

// The table --stats prints: one row a chapter, then the whole game.
std::string stats_report(const game_stats& stats);

} // namespace ml
