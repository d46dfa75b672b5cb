/*
 * Checks that a store which writes an ini file always leaves a complete file behind, whether the
 * write succeeds, is abandoned, fails or has its process killed. The tests go through the same
 * cycle of open, write and close, then read the file back from a temporary directory. A helper
 * writes records whose keys all carry one number, and a second helper judges any text against that
 * pattern. That judge is itself tested first on damaged copies, since the killed-writer and
 * failed-write tests rest on it.
 */
#include "platform/files/file_ini_store.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace ml {

namespace {

// All 24 number keys get the same value, so a file mixed from two writes shows as keys that
// disagree. The 2000-character name makes the record long enough for a cut in the middle to
// matter.
void write_record(file_ini_store& ini, double chapter)
{
    ini.open("savegame.ini");
    ini.write_text("save1", "player_name", std::string(2000, 'n'));
    for (int i = 0; i < 24; ++i) {
        ini.write_number("save1", "key" + std::to_string(i), chapter);
    }
    // The result of close is dropped here, so a test that expects a failure must call close
    // itself.
    ini.close();
}

// A file is whole when every key is there and all number keys agree.
bool is_whole(const std::string& text)
{
    std::vector<std::string> numbers;
    for (int i = 0; i < 24; ++i) {
        numbers.push_back("key" + std::to_string(i));
    }
    // No expected number is passed, only the names of the keys that must agree, so a record from
    // any write counts as whole. The killed-writer test needs this, as it cannot know which write
    // was the last to finish.
    return test::is_whole(text, {{"player_name", std::string(2000, 'n')}}, numbers);
}

} // namespace

// The tests above and the crash tests trust this check: it must tell every kind of torn file.
TEST(file_ini_store, the_wholeness_check_tells_a_torn_file_from_a_whole_one)
{
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    write_record(ini, 7);
    const std::string whole = test::read_text(dir.path() / "savegame.ini");
    // Without this, a check that refused every text would pass all the torn cases below.
    ASSERT_TRUE(is_whole(whole));
    // Changes the first match only. If the text is not found, the test fails and the copy stays
    // whole, so a changed file format cannot pass unnoticed.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = whole;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // In the second row, find_last_not_of gives the index of the last character that is no
    // newline, and substr stops before it, so that character is lost too.
    const struct {
        const char* name;
        std::string text;
    } torn[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"cut in the last number", whole.substr(0, whole.find_last_not_of("\n"))},
        {"one number from another write", replaced("key13=7", "key13=8")},
        {"the first number from another write", replaced("key0=7", "key0=6")},
        {"a number missing", replaced("key20=7", "")},
        {"the name cut", replaced(std::string(2000, 'n'), std::string(1999, 'n'))},
        {"empty", ""},
    };
    for (const auto& t : torn) {
        EXPECT_FALSE(is_whole(t.text)) << t.name;
    }
}

TEST(file_ini_store, a_crash_before_the_rename_leaves_the_old_file_whole)
{
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    write_record(ini, 1);
    const std::string before = test::read_text(dir.path() / "savegame.ini");

    // A hook that returns false ends the write just before the rename, as a crash there would. The
    // old file must then match byte for byte, not merely be whole.
    ini.before_rename = [] { return false; };
    write_record(ini, 2);
    EXPECT_EQ(test::read_text(dir.path() / "savegame.ini"), before);

    // With the hook cleared the same store must write again, so an abandoned write may not block
    // the next one.
    ini.before_rename = nullptr;
    write_record(ini, 3);
    EXPECT_EQ(ini_document::parse(test::read_text(dir.path() / "savegame.ini")).number("save1", "key5"), 3);
}

TEST(file_ini_store, a_killed_writer_leaves_the_old_or_the_new_file_never_a_torn_one)
{
    test::temp_dir dir;
    {
        // One whole file must exist before the first round, since a child may be killed before it
        // finishes any write.
        file_ini_store ini(dir.path());
        write_record(ini, 0);
    }
    // The wait grows from 3000 to 15500 microseconds over the six rounds, so the kill lands at
    // different points of the child's work.
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            file_ini_store ini(dir.path());
            // The child never leaves this loop, so it cannot run on into the rest of the test;
            // only the signal ends it. Each write has a new number, which makes a mixture visible.
            for (int i = 1;; ++i) {
                write_record(ini, i);
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 2500));
        ::kill(child, SIGKILL);
        // Waiting for the child to end before reading means that no writer is still at work on the
        // file, and leaves no zombie process.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(is_whole(test::read_text(dir.path() / "savegame.ini"))) << "round " << round;
    }
}

TEST(file_ini_store, a_write_that_fails_reports_it_and_keeps_the_old_file)
{
    if (::geteuid() == 0) {
        // Root writes through permission bits; a missing directory that cannot be made stands in.
        test::temp_dir dir;
        test::write_text(dir.path() / "blocker", "a file where the directory should be");
        file_ini_store ini(dir.path() / "blocker" / "sub");
        ini.open("savegame.ini");
        ini.write_number("save1", "gpa", 4);
        EXPECT_EQ(ini.close(), storage_error::not_a_folder);
        return;
    }
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    write_record(ini, 1);
    // Without write permission on the directory no file can be created or renamed in it, while the
    // old one can still be read.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ini.open("savegame.ini");
    ini.write_number("save1", "key0", 9);
    // An EXPECT lets the test go on after a failure, so the permissions below are restored either
    // way.
    EXPECT_EQ(ini.close(), storage_error::read_only);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(is_whole(test::read_text(dir.path() / "savegame.ini")));
}

TEST(file_ini_store, reads_fall_back_to_the_default_and_a_missing_file_is_no_error)
{
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    ini.open("savegame.ini");
    EXPECT_EQ(ini.read_text("save1", "player_name", "Player"), "Player");
    EXPECT_EQ(ini.read_number("save1", "gpa", 3.5), 3.5);
    EXPECT_EQ(ini.close(), storage_error::none);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "savegame.ini")) << "reading alone writes nothing";
}

} // namespace ml
