#pragma once

#include "game/story/chapter_script.hpp"

#include <string>

namespace ml {

struct store;

// Whether the comparison holds for the store as it is now. A field that is
// not in the store, or a value of the other type, never holds.
bool echo_holds(const echo_test& test, const store& s);
bool echo_holds(const echo_case& c, const store& s);

// The text an echo line shows now: the first case that holds, else the default.
const story_text& echo_text(const story_line& line, const store& s);

// "chris_love >= 1 and dating == \"Single\"", as a script writes it.
std::string describe(const echo_case& c);
const char* compare_symbol(echo_test::compare op);

} // namespace ml
