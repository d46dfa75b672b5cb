/*
 * Feeds each kept crash input back through its fuzz target as an ordinary test. A target reports a
 * fault by trapping, which ends the process, so there is no result to compare.
 */
#include "tests/fuzz/fuzz_targets.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ml {

// Every input that ever made a fuzz target crash, kept under
// tests/fuzz/regressions/TARGET/, goes through its target again.
TEST(fuzz_regressions, every_kept_input_goes_through_its_target)
{
    const std::filesystem::path root = std::filesystem::path(ML_SOURCE_DIR) / "tests/fuzz/regressions";
    std::size_t inputs = 0;
    for (const fuzz::target& t : fuzz::targets()) {
        std::error_code ec;
        // The error code turns a missing folder into an empty loop, so a target without kept
        // inputs passes.
        for (const auto& e : std::filesystem::directory_iterator(root / t.name, ec)) {
            SCOPED_TRACE(e.path().string());
            t.run(test::read_text(e.path()));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0u) << "no regression inputs under " << root;
}

TEST(fuzz_regressions, every_kept_folder_names_a_target)
{
    const std::filesystem::path root = std::filesystem::path(ML_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const auto& e : std::filesystem::directory_iterator(root)) {
        // Inputs in a folder that matches no target would otherwise be skipped silently.
        EXPECT_NE(fuzz::find_target(e.path().filename().string()), nullptr) << e.path();
    }
}

} // namespace ml
