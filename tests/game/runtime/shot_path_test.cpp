/*
 * Checks the rules for where a screenshot may be written, against real files and links in a
 * temporary folder. The first test asks `shot_target` about one path at a time and compares the
 * verdict, the resolved path and the reason for a refusal. The second opens a `shot_file`, changes
 * the folder behind its back, then writes through the descriptor and calls `commit`, so the order
 * is open, swap, write, commit. The outside files and the folder listing then show where the bytes
 * went and whether a temporary file stayed behind.
 */
#include "game/runtime/shot_path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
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
    // `mkdtemp` replaces the X characters in the string itself, so it needs a writable buffer and
    // has to run before `root` copies the name.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path root = tmpl;
    const fs::path shots = root / "shots";
    fs::create_directories(shots / "sub");
    std::ofstream(root / "outside.txt") << "keep";
    std::ofstream(shots / "notes.txt") << "keep";
    // The eight signature bytes at the start are enough for this to count as a PNG; what follows
    // them is not image data.
    std::ofstream(shots / "old.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
    fs::create_symlink(root / "outside.txt", shots / "link.png");
    // `link.png` has the right ending but points at a file outside, and `up` leads back to the
    // parent, so `up/x.png` has no dots in it and would still land outside `shots`.
    fs::create_directory_symlink(root, shots / "up");

    struct row {
        std::string file;
        bool allowed;
        fs::path where;
    };
    // Refused rows leave `where` empty, as it is only compared for allowed ones. `sub/../../x.png`
    // starts inside the folder, but its two steps up end in `root`. `sub` exists and is a folder,
    // and `nofolder/x.png` needs a folder that is not there.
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
        // Testing `got` as well keeps a wrongly refused row from dereferencing an empty optional.
        if (c.allowed && got) {
            EXPECT_EQ(*got, c.where) << c.file;
        } else {
            EXPECT_FALSE(why.empty()) << c.file;
        }
    }
    // The current folder, the default, holds its own absolute paths and names itself plainly.
    const fs::path was = fs::current_path();
    // The current folder belongs to the whole process, so it has to be put back before `root` is
    // removed; otherwise later tests would run in a folder that no longer exists.
    fs::current_path(shots);
    std::string why;
    EXPECT_EQ(shot_target(".", (shots / "d.png").string(), why), shots / "d.png") << why;
    EXPECT_FALSE(shot_target(".", (root / "d.png").string(), why));
    // The refusal may not spell out the folder's absolute path when the caller gave it as a dot.
    EXPECT_EQ(why.find(shots.string() + "/"), std::string::npos) << why;
    fs::current_path(was);
    fs::remove_all(root);
}

std::string file_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_all(int fd, const std::string& bytes)
{
    // A short write counts as a failure too. The size is cast to the signed type because `write`
    // returns -1 on an error.
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

TEST(shot_path, a_shot_is_written_in_the_folder_it_checked_whatever_is_swapped_in_before_the_write)
{
    std::string tmpl = (fs::temp_directory_path() / "ml-shot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path root = tmpl;
    const fs::path shots = root / "shots";
    // The new and old bytes share the signature and differ only at the end, so a file's content
    // tells which of them it holds.
    const std::string png = "\x89PNG\r\n\x1a\nnew";
    const std::string old_png = "\x89PNG\r\n\x1a\nold";
    fs::create_directories(root / "outside");
    std::ofstream(root / "victim.txt") << "keep";

    // What another process does between the check and the write.
    struct row {
        const char* what;
        std::string file;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get both folders as arguments.
        void (*swap)(const fs::path& shots, const fs::path& root);
        bool written;
        fs::path expect_png; // where the new bytes end up, if written
    };
    const std::vector<row> cases{
        {"nothing", "a.png", [](const fs::path&, const fs::path&) {}, true, "a.png"},
        {"over a PNG", "old.png", [](const fs::path&, const fs::path&) {}, true, "old.png"},
        {"a link at the new name", "a.png",
         [](const fs::path& s, const fs::path& r) { fs::create_symlink(r / "victim.txt", s / "a.png"); }, false, {}},
        {"a file at the new name", "a.png",
         [](const fs::path& s, const fs::path&) { std::ofstream(s / "a.png") << "keep"; }, false, {}},
        {"the PNG swapped for a link", "old.png",
         [](const fs::path& s, const fs::path& r) {
             fs::remove(s / "old.png");
             fs::create_symlink(r / "victim.txt", s / "old.png");
         },
         false, {}},
        {"the PNG swapped for another file", "old.png",
         [](const fs::path& s, const fs::path&) {
             fs::remove(s / "old.png");
             std::ofstream(s / "old.png") << "keep";
         },
         false, {}},
        // The folder moves away and a link takes its name: the shot stays in the folder that was checked.
        {"the folder swapped for a link", "sub/b.png",
         [](const fs::path& s, const fs::path& r) {
             // The rename carries the checked folder off to `sub-was`, and the old name now leads
             // to `outside`. Opening `sub/b.png` by name again at this point would put the shot in
             // `outside`.
             fs::rename(s / "sub", s / "sub-was");
             fs::create_directory_symlink(r / "outside", s / "sub");
         },
         true, "sub-was/b.png"},
    };
    for (const auto& c : cases) {
        // Each row starts with a fresh `shots`, because the swaps leave links and renamed folders
        // in it.
        fs::remove_all(shots);
        fs::create_directories(shots / "sub");
        std::ofstream(shots / "old.png", std::ios::binary) << old_png;
        std::string why;
        {
            // The inner block destroys `f` before the checks below, so they see the folder after
            // its cleanup.
            std::optional<shot_file> f = shot_file::open(shots, c.file, why);
            ASSERT_TRUE(f) << c.what << ": " << why;
            EXPECT_EQ(f->path(), shots / c.file) << c.what;
            c.swap(shots, root);
            ASSERT_TRUE(write_all(f->fd(), png)) << c.what;
            EXPECT_EQ(f->commit(why), c.written) << c.what << ": " << why;
            // The reason doubles as a result: empty after a successful commit, filled in after a
            // refused one.
            EXPECT_EQ(why.empty(), c.written) << c.what << ": " << why;
        }
        if (c.written) {
            EXPECT_EQ(file_text(shots / c.expect_png), png) << c.what;
        }
        EXPECT_EQ(file_text(root / "victim.txt"), "keep") << c.what;
        EXPECT_TRUE(fs::is_empty(root / "outside")) << c.what;
        // `symlink_status` does not follow links, so a link at the name is passed over here; the
        // check of `victim.txt` covers that case.
        if (!c.written && fs::is_regular_file(fs::symlink_status(shots / c.file))) {
            EXPECT_NE(file_text(shots / c.file), png) << c.what << ": what came there is left";
        }
        for (const auto& e : fs::recursive_directory_iterator(shots)) {
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
                << c.what << ": " << e.path() << " left behind";
        }
    }
    // A shot that is never put in place leaves nothing.
    fs::remove_all(shots);
    fs::create_directories(shots);
    std::string why;
    {
        // `commit` is not called, so leaving the block has to remove whatever `open` made.
        std::optional<shot_file> f = shot_file::open(shots, "never.png", why);
        ASSERT_TRUE(f) << why;
        ASSERT_TRUE(write_all(f->fd(), png));
    }
    EXPECT_TRUE(fs::is_empty(shots));
    // The check itself still refuses before anything is made.
    EXPECT_FALSE(shot_file::open(shots, "../x.png", why));
    EXPECT_TRUE(fs::is_empty(shots));
    EXPECT_FALSE(fs::exists(root / "x.png"));
    fs::remove_all(root);
}

} // namespace
} // namespace ml
