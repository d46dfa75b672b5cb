#include "game/runtime/shot_path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace ml {
namespace {

namespace fs = std::filesystem;

TEST(shot_path, writes_only_inside_the_folder_and_only_over_a_png)
{
    std::string tmpl = (fs::temp_directory_path() / "ml-shot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path root = tmpl;
    const fs::path shots = root / "shots";
    fs::create_directories(shots / "sub");
    std::ofstream(root / "outside.txt") << "keep";
    std::ofstream(shots / "notes.txt") << "keep";
    std::ofstream(shots / "old.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
    fs::create_symlink(root / "outside.txt", shots / "link.png");
    fs::create_directory_symlink(root, shots / "up");

    struct row {
        std::string file;
        bool allowed;
        fs::path where;
    };
    const std::vector<row> cases{
        {"a.png", true, shots / "a.png"},
        {"sub/b.png", true, shots / "sub" / "b.png"},
        {(shots / "c.png").string(), true, shots / "c.png"},
        {"old.png", true, shots / "old.png"},
        {"../outside.png", false, {}},
        {"sub/../../x.png", false, {}},
        {(root / "x.png").string(), false, {}},
        {"/etc/passwd", false, {}},
        {"notes.txt", false, {}},
        {"link.png", false, {}},
        {"up/x.png", false, {}},
        {"nofolder/x.png", false, {}},
        {"sub", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto got = shot_target(shots, c.file, why);
        EXPECT_EQ(got.has_value(), c.allowed) << c.file << ": " << why;
        if (c.allowed && got) {
            EXPECT_EQ(*got, c.where) << c.file;
        } else {
            EXPECT_FALSE(why.empty()) << c.file;
        }
    }
    // The current folder, the default, holds its own absolute paths and names itself plainly.
    const fs::path was = fs::current_path();
    fs::current_path(shots);
    std::string why;
    EXPECT_EQ(shot_target(".", (shots / "d.png").string(), why), shots / "d.png") << why;
    EXPECT_FALSE(shot_target(".", (root / "d.png").string(), why));
    EXPECT_EQ(why.find(shots.string() + "/"), std::string::npos) << why;
    fs::current_path(was);
    fs::remove_all(root);
}

} // namespace
} // namespace ml
