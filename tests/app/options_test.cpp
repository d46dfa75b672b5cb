/*
 * Lays out a throwaway install prefix for each row of a table and checks which asset folder
 * default_asset_root picks from it. The marker file assets.txt decides, with the build tree tried
 * before the installed folder.
 */
#include "app/options.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace {

using ml::test::temp_dir;
using ml::test::write_text;

TEST(options, default_asset_root_prefers_the_build_tree_then_the_installed_folder)
{
    struct row {
        const char* name;
        bool beside;
        bool installed;
        const char* expected; // relative to the prefix
    };
    const row rows[] = {
        {"build tree", true, false, "bin/assets"},
        {"installed", false, true, "share/midnight-letters"},
        {"both: the build tree wins", true, true, "bin/assets"},
        {"neither: the error names the folder beside the program", false, false, "bin/assets"},
    };
    for (const row& r : rows) {
        const temp_dir prefix;
        // Both folders exist in every row, so only the marker file can tell them apart.
        std::filesystem::create_directories(prefix.path() / "bin/assets");
        std::filesystem::create_directories(prefix.path() / "share/midnight-letters");
        if (r.beside) {
            write_text(prefix.path() / "bin/assets/assets.txt", "");
        }
        if (r.installed) {
            write_text(prefix.path() / "share/midnight-letters/assets.txt", "");
        }
        // Path comparison is by text, so bin/../share must come back already normalised as share.
        const auto root = ml::default_asset_root(prefix.path() / "bin", "../share/midnight-letters");
        EXPECT_EQ(root, prefix.path() / r.expected) << r.name;
    }
}

} // namespace
