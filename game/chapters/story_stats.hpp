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
    int routes = 1;
    int choice_lines = 0;   // frames whose text depends on a choice
};

// Words of a text as drawn: "#" breaks count as blanks, the player's name as one word.
int count_words(const story_text& text);

chapter_stats measure_chapter(const chapter_script& script);

// Reading time at the given pace, as "m:ss".
std::string reading_time(int words, int words_per_minute = 200);

// The table --stats prints: one row a chapter, then the whole game, where the
// shortest route skips the optional chapters and the longest takes them.
std::string stats_report(const std::vector<chapter_script>& scripts);

} // namespace ml
