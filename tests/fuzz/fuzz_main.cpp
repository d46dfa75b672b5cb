#include "tests/fuzz/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

// One libFuzzer program per target; the build names the target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ml::fuzz::target* t = ml::fuzz::find_target(ML_FUZZ_TARGET);
    t->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
