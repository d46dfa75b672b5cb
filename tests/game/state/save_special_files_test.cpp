// Only a regular file is read as a save: whatever else stands under the name
// is named and left alone, and a link is written through, never replaced.
#include "game/state/save_file.hpp"

#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/ini_document.hpp"
#include "game/runtime/regular_file.hpp"
#include "game/state/settings.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace ml {

using test::game_session;

// Neither loading nor saving may open these for their content or put a file in their place; both
// report the reason and leave the record as it is.
TEST(save_special_files, what_is_not_a_regular_file_is_named_and_never_read_or_replaced)
{
    struct case_ {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        const char* load_words;
        const char* save_words;
    };
    // Each would do harm if opened like a file: a FIFO can block the open until a writer comes,
    // /dev/zero never ends, and writing through the dangling link would create gone.ini somewhere
    // else.
    const case_ cases[] = {
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "Saved progress not read: something that is not a file is in the save file's place.",
         "Progress not saved: something that is not a file is in the save file's place."},
        {"a link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "Saved progress not read: something that is not a file is in the save file's place.",
         "Progress not saved: something that is not a file is in the save file's place."},
        {"a link to nothing", [](const auto& f) { std::filesystem::create_symlink(f.parent_path() / "gone.ini", f); },
         "Saved progress not read: something that is not a file is in the save file's place.",
         "Progress not saved: something that is not a file is in the save file's place."},
    };
    for (const case_& c : cases) {
        game_session g;
        c.make(g.save_file());
        // Differs from the start value 1, so a load that reset the record would be noticed.
        g.s().current_chapter = 3;
        load_game(g.w());
        g.tick();
        EXPECT_EQ(g.texts().back(), c.load_words) << c.name;
        EXPECT_EQ(g.s().current_chapter, 3) << c.name;
        save_game(g.w());
        g.tick();
        EXPECT_EQ(g.texts().back(), c.save_words) << c.name;
        struct stat st {};
        // lstat looks at the entry itself, where stat would follow a link and fail on the one that
        // leads nowhere. A regular file here would mean that the save had replaced the entry.
        ASSERT_EQ(::lstat(g.save_file().c_str(), &st), 0) << c.name;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.name << ": left as it was";
    }
}

// The size decides before the content does: the text starts with a valid chapter 9, yet nothing of
// it is taken and the chapter stays 1.
TEST(save_special_files, a_save_over_the_size_limit_is_kept_aside_and_a_new_one_written)
{
    game_session g;
    std::string big = "[save1]\ncurrent_chapter=9\n";
    // The header lines take 26 bytes and the filler alone is as long as the limit, so the file is
    // 26 bytes too large.
    big.append(save_size_limit, ';');
    test::write_text(g.save_file(), big);
    load_game(g.w());
    g.tick();
    EXPECT_EQ(g.texts().back(), "Saved progress not read: the save file is larger than 4 MB.");
    EXPECT_EQ(g.s().current_chapter, 1);
    save_game(g.w());
    g.tick();
    EXPECT_EQ(g.texts().back(), "Progress saved; the old, unreadable save is kept as savegame.unreadable.ini.");
    // The old file is kept at its full size, not cut at the limit.
    EXPECT_EQ(std::filesystem::file_size(g.save_dir() / "savegame.unreadable.ini"), big.size());
    EXPECT_EQ(g.saved_number("current_chapter"), 1);
}

// A player may keep the save in another folder behind a link. Renaming a new file over the link
// would replace the link and leave the real file old, so the write has to go to the link's target.
TEST(save_special_files, a_linked_save_is_read_and_written_through_the_link)
{
    game_session g;
    const auto elsewhere = g.save_dir() / "cloud";
    std::filesystem::create_directory(elsewhere);
    test::write_text(elsewhere / "mine.ini", "[save1]\ncurrent_chapter=5\n");
    std::filesystem::create_symlink(elsewhere / "mine.ini", g.save_file());
    load_game(g.w());
    EXPECT_EQ(g.s().current_chapter, 5);
    g.s().current_chapter = 6;
    save_game(g.w());
    g.tick();
    EXPECT_TRUE(std::filesystem::is_symlink(g.save_file())) << "the link stays";
    EXPECT_EQ(ini_document::parse(test::read_text(elsewhere / "mine.ini")).number("save1", "current_chapter"), 6);
    // Looks in the target's folder, since a temporary file used for the write could be left there.
    for (const auto& e : std::filesystem::directory_iterator(elsewhere)) {
        EXPECT_EQ(e.path().filename(), "mine.ini") << "no temporary file is left";
    }
}

// The limit is inclusive: five bytes pass with a limit of 5 and are too big with a limit of 4. A
// missing file and something that is not a regular file set different flags, so callers can stay
// silent about the first and report the second.
TEST(regular_file, reads_only_regular_files_within_the_limit)
{
    test::temp_dir dir;
    test::write_text(dir.path() / "ok", "12345");
    EXPECT_EQ(read_regular_file(dir.path() / "ok", 5).text, "12345");
    const file_read big = read_regular_file(dir.path() / "ok", 4);
    EXPECT_TRUE(big.too_big);
    EXPECT_EQ(big.error, "larger than 4 bytes");
    EXPECT_TRUE(read_regular_file(dir.path() / "none", 5).missing);
    EXPECT_TRUE(read_regular_file(dir.path(), 5).not_regular);
    EXPECT_TRUE(read_regular_file("/dev/zero", 5).not_regular);
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(read_regular_file(dir.path() / "fifo", 5).not_regular) << "and the open did not wait for a writer";
}

// A FIFO under either name must give one error entry with the path and the reason, and must not
// make the start of the game wait.
TEST(regular_file, the_asset_list_and_the_settings_are_read_the_same_way)
{
    test::temp_dir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "assets.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir.path() / "settings.ini").c_str(), 0600), 0);
    const asset_catalog assets = asset_catalog::load(dir.path());
    // The count is asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(assets.errors().size(), 1u);
    EXPECT_EQ(assets.errors()[0], (dir.path() / "assets.txt").string() + ": cannot read the asset list (not a regular file)");
    const settings config = settings::load(dir.path() / "settings.ini");
    ASSERT_EQ(config.errors.size(), 1u);
    EXPECT_EQ(config.errors[0], (dir.path() / "settings.ini").string() + ": cannot read the settings (not a regular file)");
}

// Unlike read_regular_file, a file longer than the count is no error here; the text is just cut.
// The file has 200003 bytes, so asking for 200002 drops only the final "d", while 300000 gives the
// whole text.
TEST(regular_file, reads_the_start_of_a_regular_file_only)
{
    test::temp_dir dir;
    const std::string long_text(200000, 'x');
    test::write_text(dir.path() / "long", long_text + "end");
    EXPECT_EQ(read_file_start(dir.path() / "long", 4096).text, std::string(4096, 'x'));
    EXPECT_EQ(read_file_start(dir.path() / "long", 200002).text, long_text + "en") << "past one read's buffer";
    EXPECT_EQ(read_file_start(dir.path() / "long", 300000).text, long_text + "end");
    EXPECT_EQ(read_file_start(dir.path() / "long", 0).text, "");
    EXPECT_TRUE(read_file_start(dir.path() / "none", 8).missing);
    EXPECT_TRUE(read_file_start("/dev/zero", 8).not_regular);
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(read_file_start(dir.path() / "fifo", 8).not_regular) << "and the open did not wait for a writer";
}

} // namespace ml
