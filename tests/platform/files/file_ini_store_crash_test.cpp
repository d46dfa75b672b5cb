/*
 * Puts the save file through writers killed midway, symbolic links in its place, leftover
 * temporary files, a full disk and a read-only folder. The kill rounds fork real processes that
 * save without pause, then look for a file that mixes two records or lacks a key. The remaining
 * tests prepare a folder, run the store or a game on it and look at what is left there. One rule
 * runs through the saving tests: the file under the save's name is a complete record, the old one
 * or the new one.
 */
#include "platform/files/file_ini_store.hpp"

#include "game/state/save_file.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ml {

namespace {

const std::string long_name(3000, 'n');

// Every number of the record set to one mark, so that a file mixed from two records shows.
void mark(store& s, double value)
{
    s.player_name = long_name;
    for (const store_field& f : store_fields()) {
        // number_field gives null for a field that is not a number, and such a field is left as it
        // was.
        if (double* n = number_field(s, f.name)) {
            *n = value;
        }
    }
}

// A game that saves over and over, each record marked all through with one value.
[[noreturn]] void save_forever(const std::filesystem::path& dir, double sign)
{
    headless_host host(test::real_content(), dir);
    // The loop has no end of its own: the child runs until the parent kills it.
    for (int i = 1;; ++i) {
        // The first writer marks 1, 2, 3 and the second -1, -2, -3, while the starting file has 0.
        // No mark is shared, so numbers from two records cannot pass for one.
        mark(game_store(host.game()), sign * i);
        save_game(host.game());
    }
}

// Whole: all 25 keys there, and every number from the same record.
bool is_whole(const std::filesystem::path& file)
{
    // mark() sets the name and leaves dating alone, so both have known text; the other keys are
    // taken as numbers.
    const std::vector<std::pair<std::string, std::string>> texts{{"player_name", long_name}, {"dating", "Single"}};
    std::vector<std::string> numbers;
    for (const char* key : save_keys()) {
        if (std::ranges::none_of(texts, [&](const auto& t) { return t.first == key; })) {
            numbers.emplace_back(key);
        }
    }
    return test::is_whole(test::read_text(file), texts, numbers);
}

// Kills the writers after a random few milliseconds, for `trials` rounds; returns the torn files found.
int kill_trials(int trials, int writers)
{
    test::temp_dir dir;
    {
        // A first save before any child starts, so a round killed before its first write still
        // finds a whole file. The block closes this host before the forks.
        headless_host host(test::real_content(), dir.path());
        mark(game_store(host.game()), 0);
        save_game(host.game());
    }
    // A fixed seed repeats the same waits, from 1000 to 6999 microseconds, though where in a save
    // the kill lands still varies.
    std::mt19937 rng(1234);
    int torn = 0;
    for (int t = 0; t < trials; ++t) {
        std::vector<pid_t> children;
        for (int k = 0; k < writers; ++k) {
            const pid_t child = ::fork();
            // save_forever does not return, so a child never gets to the parent's code below.
            if (child == 0) {
                save_forever(dir.path(), k == 0 ? 1 : -1);
            }
            children.push_back(child);
        }
        ::usleep(1000 + rng() % 6000);
        for (const pid_t c : children) {
            ::kill(c, SIGKILL);
        }
        // Waiting for each child makes sure that no writer is left when the file is read.
        for (const pid_t c : children) {
            int status = 0;
            ::waitpid(c, &status, 0);
        }
        torn += is_whole(dir.path() / "savegame.ini") ? 0 : 1;
    }
    return torn;
}

} // namespace

TEST(file_ini_store_crash, a_game_killed_mid_save_leaves_the_old_or_the_new_file)
{
    EXPECT_EQ(kill_trials(300, 1), 0);
}

TEST(file_ini_store_crash, two_games_on_one_folder_both_killed_never_tear_the_file)
{
    EXPECT_EQ(kill_trials(300, 2), 0);
}

TEST(file_ini_store_crash, a_planted_link_is_never_written_through)
{
    test::temp_dir dir;
    const auto victim = dir.path() / "victim.txt";
    test::write_text(victim, "the player's own file");
    const auto saves = dir.path() / "saves";
    std::filesystem::create_directory(saves);
    // Where the old game put its temporary file, and the save file itself.
    std::filesystem::create_symlink(victim, saves / ".savegame.ini.tmp");
    // Both links lead to the victim, so a save that opened either name and followed it would
    // change that file.
    std::filesystem::create_symlink(victim, saves / "savegame.ini");

    headless_host host(test::real_content(), saves);
    game_store(host.game()).current_chapter = 6;
    save_game(host.game());

    EXPECT_EQ(test::read_text(victim), "the player's own file");
    // The save has put a file of its own where the link was.
    EXPECT_FALSE(std::filesystem::is_symlink(saves / "savegame.ini"));
    EXPECT_EQ(ini_document::parse(test::read_text(saves / "savegame.ini")).number("save1", "current_chapter"), 6);
}

TEST(file_ini_store_crash, leftovers_of_a_dead_game_are_cleared_at_the_next_start_and_a_live_ones_kept)
{
    test::temp_dir dir;
    // A game killed a moment ago left these; a live game holds its lock.
    const auto dead_old = dir.path() / ".savegame.ini.deadbeef.tmp";
    const auto dead_new = dir.path() / ".savegame.ini.0f0f0f0f.tmp";
    const auto live_temp = dir.path() / ".savegame.ini.a1b2c3d4.tmp";
    const auto other = dir.path() / ".notes.txt.12345678.tmp";
    for (const auto& p : {dead_old, dead_new, live_temp, other}) {
        test::write_text(p, "half");
    }
    // One leftover is an hour old and the other new, so neither is spared for its age.
    std::filesystem::last_write_time(dead_old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // flock belongs to the open file and not to the process, so this lock also holds against the
    // store's own descriptor in the same test. It lasts until the close at the end.
    const int live = ::open(live_temp.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    file_ini_store ini(dir.path());
    ini.open("savegame.ini");
    ini.close();
    EXPECT_FALSE(std::filesystem::exists(dead_old));
    EXPECT_FALSE(std::filesystem::exists(dead_new)) << "at the start, not ten minutes later";
    EXPECT_TRUE(std::filesystem::exists(live_temp));
    EXPECT_TRUE(std::filesystem::exists(other)) << "only the save's own";
    ::close(live);
}

namespace {

// A small tmpfs over a fresh folder, for as long as it lives (root only).
class small_disk {
public:
    explicit small_disk(const std::filesystem::path& at) : m_at(at)
    {
        // The user is checked first, so without root no mount is tried and is_mounted() stays
        // false.
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~small_disk()
    {
        // Only a mount made here is undone. MNT_DETACH takes it off the folder even if a file on
        // it is still open.
        if (m_mounted) {
            ::umount2(m_at.c_str(), MNT_DETACH);
        }
    }
    bool is_mounted() const { return m_mounted; }
    bool make_read_only() { return ::mount("tmpfs", m_at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0; }
    void fill()
    {
        std::FILE* f = std::fopen((m_at / "filler").c_str(), "wb");
        const std::string block(4096, 'x');
        // Flushed after each block, because stdio's buffer would otherwise hide a full disk until
        // later. The first short write or failed flush ends the loop.
        while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        if (f != nullptr) {
            std::fclose(f);
        }
    }

private:
    std::filesystem::path m_at;
    bool m_mounted = false;
};

} // namespace

TEST(file_ini_store_crash, a_full_disk_and_a_read_only_folder_show_the_notice_and_keep_the_old_file)
{
    struct fault {
        const char* name;
        const char* words;
    };
    for (const fault f : {fault{"full", "Progress not saved: the disk is full."},
                          fault{"read-only", "Progress not saved: the save folder is read-only."}}) {
        test::temp_dir dir;
        // Declared after dir and so destroyed before it: the mount is gone by the time the folder
        // is cleaned up.
        small_disk disk(dir.path());
        if (!disk.is_mounted()) {
            // Skipping returns from the whole test, so the second fault is not tried either.
            GTEST_SKIP() << "needs root to mount a small tmpfs";
        }
        headless_host host(test::real_content(), dir.path());
        store& s = game_store(host.game());
        s.current_chapter = 3;
        s.player_name = std::string(20000, 'a'); // more than the disk has left once it is filled
        save_game(host.game());
        const std::string before = test::read_text(dir.path() / "savegame.ini");
        ASSERT_FALSE(before.empty());

        if (std::string_view(f.name) == "full") {
            disk.fill();
        } else {
            ASSERT_TRUE(disk.make_read_only());
        }
        // Another name than the one on disk, so a new file, or part of one, could not be taken for
        // the old.
        s.player_name = std::string(40000, 'b');
        host.game().jump_to_scene("myroom_chapter_03");
        end_chapter(host.game());
        // One step draws the frame, where the notice is the last thing drawn.
        host.step({});
        EXPECT_EQ(host.last_frame().back().text, f.words) << f.name;
        EXPECT_EQ(test::read_text(dir.path() / "savegame.ini"), before) << f.name;
        // The game goes on in memory from chapter 3 to 4, although the file still has the old
        // record.
        EXPECT_EQ(s.current_chapter, 4) << f.name;
        std::size_t temps = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            // The filler has no extension, so it does not count as a temporary file.
            temps += e.path().extension() == ".tmp" ? 1 : 0;
        }
        EXPECT_EQ(temps, 0u) << f.name << ": a failed write leaves no temporary file";
    }
}

} // namespace ml
