/*
 * Checks that the reading settings and the record of lines already read survive from one run to
 * the next through an ini store. Each test works in its own temporary folder or purely in memory,
 * and a second store on the same folder plays the part of the next run. The settings are judged as
 * a whole, so one bad value gives up the file, while the read lines are judged token by token and
 * keep what can be read.
 */
#include "game/state/reading_prefs.hpp"

#include "game/state/read_lines.hpp"
#include "platform/files/file_ini_store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

TEST(reading_prefs, a_missing_file_gives_the_defaults_and_sets_nothing_aside)
{
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    const prefs_loaded got = load_prefs(ini);
    EXPECT_EQ(got.prefs, reading_prefs{});
    EXPECT_TRUE(got.notice.empty());
    // Loading must not create the file either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / prefs_file_name));
}

TEST(reading_prefs, every_setting_comes_back_in_the_next_run)
{
    test::temp_dir dir;
    reading_prefs p;
    // A field forgotten by the save or the load comes back as its default, so a new setting is
    // only covered here if it gets a value other than its default.
    p.text_size = 150;
    p.text_speed = 60;
    p.auto_read = true;
    p.skip = skip_mode::read_lines;
    p.music_volume = 30;
    p.sound_volume = 0;
    p.voice = true;
    {
        // The store goes away with this block, so the load below has to find everything in the
        // folder.
        file_ini_store ini(dir.path());
        ASSERT_TRUE(save_prefs(ini, p));
    }
    file_ini_store again(dir.path());
    const prefs_loaded got = load_prefs(again);
    EXPECT_EQ(got.prefs, p);
    EXPECT_TRUE(got.notice.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "savegame.ini")) << "settings never go into the save";
}

TEST(reading_prefs, a_damaged_file_gives_the_defaults_and_is_kept_aside)
{
    struct row {
        const char* name;
        const char* text;
    };
    // The rows go from text that is no ini file, through a section that does not belong here, to
    // well-formed files with one value the game does not accept. A `text_size` of 117 is refused,
    // while 125 and 150 are taken in the other tests.
    const row rows[] = {
        {"garbage", "\x01\x02 not an ini file at all"},
        {"another file's section", "[save1]\ncurrent_chapter=3\n"},
        {"a size the game has no step for", "[reading]\ntext_size=117\n"},
        {"a skip beyond all", "[reading]\nskip=7\n"},
        {"a volume over the top", "[reading]\nmusic_volume=250\n"},
        {"a fraction", "[reading]\nauto=0.5\n"},
    };
    for (const row& r : rows) {
        test::temp_dir dir;
        test::write_text(dir.path() / prefs_file_name, r.text);
        file_ini_store ini(dir.path());
        const prefs_loaded got = load_prefs(ini);
        EXPECT_EQ(got.prefs, reading_prefs{}) << r.name;
        EXPECT_NE(got.notice.find("preferences.damaged.ini"), std::string::npos) << r.name << ": " << got.notice;
        // The damaged text is kept unchanged under the new name, and the old name is free again.
        EXPECT_EQ(test::read_text(dir.path() / "preferences.damaged.ini"), r.text) << r.name;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / prefs_file_name)) << r.name;
        // The next write starts a sound file and leaves the damaged one alone.
        reading_prefs p;
        p.text_size = 125;
        ASSERT_TRUE(save_prefs(ini, p)) << r.name;
        EXPECT_EQ(load_prefs(ini).prefs, p) << r.name;
        EXPECT_EQ(test::read_text(dir.path() / "preferences.damaged.ini"), r.text) << r.name;
    }
}

TEST(reading_prefs, keys_a_file_lacks_keep_their_defaults)
{
    test::temp_dir dir;
    test::write_text(dir.path() / prefs_file_name, "[reading]\ntext_size=125\n");
    file_ini_store ini(dir.path());
    reading_prefs want;
    want.text_size = 125;
    // A short file is not a damaged one: the value it has is taken, and the rest equal a fresh
    // `reading_prefs`.
    EXPECT_EQ(load_prefs(ini).prefs, want);
}

TEST(read_lines, sets_are_written_as_runs_and_read_back)
{
    struct row {
        std::vector<std::pair<int, int>> lines; // frame, variant
        const char* text;
    };
    // Variant 0 is written as the bare frame and others as frame.variant, after the bare ones.
    // Neighbouring bare frames join into a run, so 0, 1, 2 become `0-2`. In the last row 3 and 5
    // stay apart, because frame 4 was only read in variants 1 and 2.
    const row rows[] = {
        {{}, ""},
        {{{0, 0}}, "0"},
        {{{0, 0}, {1, 0}, {2, 0}, {5, 0}, {7, 0}, {8, 0}}, "0-2 5 7-8"},
        {{{3, 0}, {4, 1}, {4, 2}, {5, 0}}, "3 5 4.1 4.2"},
    };
    for (const row& r : rows) {
        read_lines set;
        for (const auto& [frame, variant] : r.lines) {
            set.mark("chapter_02", frame, variant);
        }
        EXPECT_EQ(set.encode("chapter_02"), r.text);
        read_lines back;
        back.decode("chapter_02", r.text);
        for (const auto& [frame, variant] : r.lines) {
            EXPECT_TRUE(back.has("chapter_02", frame, variant)) << r.text << " " << frame << "." << variant;
        }
        // Writing the set out again shows that decoding added no lines beyond the ones marked.
        EXPECT_EQ(back.encode("chapter_02"), r.text);
    }
}

TEST(read_lines, tokens_it_cannot_read_are_left_out_and_the_rest_kept)
{
    read_lines set;
    // Dropped are a word, a run that goes backwards, a negative frame, a variant of 9 and a number
    // too large for a 32-bit `int`. What remains is `0-2`, `7` and `8.1`, so a bad token does not
    // end the reading.
    set.decode("chapter_03", "0-2 x 9-4 -3 5.9 7 99999999999 8.1");
    EXPECT_EQ(set.encode("chapter_03"), "0-2 7 8.1");
}

TEST(read_lines, survive_the_next_run_chapter_by_chapter)
{
    test::temp_dir dir;
    {
        read_lines set;
        EXPECT_TRUE(set.mark("chapter_01", 4));
        EXPECT_FALSE(set.mark("chapter_01", 4)) << "a line read again is not new";
        set.mark("chapter_02", 10, 1);
        file_ini_store ini(dir.path());
        ASSERT_TRUE(set.save(ini));
        // A successful save brings the count of unsaved lines back to zero.
        EXPECT_EQ(set.unsaved(), 0);
    }
    file_ini_store ini(dir.path());
    read_lines back;
    back.load(ini);
    EXPECT_TRUE(back.has("chapter_01", 4));
    EXPECT_TRUE(back.has("chapter_02", 10, 1));
    // Variants are remembered separately: reading frame 10 in variant 1 does not mark its variant
    // 0.
    EXPECT_FALSE(back.has("chapter_02", 10, 0));
    EXPECT_FALSE(back.has("chapter_03", 0));
}

} // namespace ml
