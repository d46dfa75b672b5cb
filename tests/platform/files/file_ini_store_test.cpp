#include "platform/files/file_ini_store.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace ml {

namespace {

void write_record(file_ini_store& ini, double chapter)
{
    ini.open("savegame.ini");
    ini.write_text("save1", "player_name", std::string(2000, 'n'));
    for (int i = 0; i < 24; ++i) {
        ini.write_number("save1", "key" + std::to_string(i), chapter);
    }
    ini.close();
}

// A file is whole when every key is there and all number keys agree.
bool is_whole(const std::string& text)
{
    const ini_document doc = ini_document::parse(text);
    const auto first = doc.number("save1", "key0");
    if (!first || doc.value("save1", "player_name") != std::string(2000, 'n')) {
        return false;
    }
    for (int i = 1; i < 24; ++i) {
        if (doc.number("save1", "key" + std::to_string(i)) != first) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(file_ini_store, a_crash_before_the_rename_leaves_the_old_file_whole)
{
    test::temp_dir dir;
    file_ini_store ini(dir.path());
    write_record(ini, 1);
    const std::string before = test::read_text(dir.path() / "savegame.ini");

    ini.before_rename = [] { return false; };
    write_record(ini, 2);
    EXPECT_EQ(test::read_text(dir.path() / "savegame.ini"), before);

    ini.before_rename = nullptr;
    write_record(ini, 3);
    EXPECT_EQ(ini_document::parse(test::read_text(dir.path() / "savegame.ini")).number("save1", "key5"), 3);
}

TEST(file_ini_store, a_killed_writer_leaves_the_old_or_the_new_file_never_a_torn_one)
{
    test::temp_dir dir;
    {
        file_ini_store ini(dir.path());
        write_record(ini, 0);
    }
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            file_ini_store ini(dir.path());
            for (int i = 1;; ++i) {
                write_record(ini, i);
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 2500));
        ::kill(child, SIGKILL);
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
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ini.open("savegame.ini");
    ini.write_number("save1", "key0", 9);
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
