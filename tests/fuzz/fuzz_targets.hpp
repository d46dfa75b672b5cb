#pragma once

#include <span>
#include <string_view>

namespace ml::fuzz {

// One reader of outside input under fuzzing. run() feeds it one input and
// traps on anything the reader must never do (beyond what the sanitizers catch):
// a writer whose text does not read back, driver output that is not UTF-8.
struct target {
    const char* name;
    void (*run)(std::string_view input);
};

std::span<const target> targets();
const target* find_target(std::string_view name);

} // namespace ml::fuzz
