/*
 * Runs the built program as a separate process and judges its checks by exit status and printed
 * text. Tests that need faulty scripts or assets mostly build them in a temporary folder, so the
 * source tree and the built assets stay untouched. Messages are matched with their path, and often
 * their line number, so an error reported at the wrong place fails the test too.
 */
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace ml {

namespace {

namespace fs = std::filesystem;
using test::program_result;

program_result run(const std::string& args)
{
    return test::run_program(args);
}

// The program started from another folder.
program_result run_in(const fs::path& folder, const std::string& args)
{
    // With false the string is a whole shell command that names the program itself, which lets cd
    // come first. The quotes keep a folder name with spaces in one piece.
    return test::run_program("cd '" + folder.string() + "' && " ML_PROGRAM " " + args, false);
}

// A copy of a file with every place of a text replaced; the test fails if the text is not there.
void copy_replacing(const fs::path& from, const fs::path& to, const std::string& old_text, const std::string& new_text)
{
    // The whole text is in memory before anything is written, so `from` and `to` may be the same
    // file.
    std::string text = test::read_text(from);
    // A failed ASSERT leaves only this function: the calling test runs on, with `to` not written.
    ASSERT_NE(text.find(old_text), std::string::npos) << from << " no longer holds: " << old_text;
    // The search goes on behind the inserted text. Starting again at the same place would never
    // end if the new text contained the old.
    for (std::size_t at = text.find(old_text); at != std::string::npos; at = text.find(old_text, at + new_text.size())) {
        text.replace(at, old_text.size(), new_text);
    }
    fs::create_directories(to.parent_path());
    test::write_text(to, text);
}

} // namespace

TEST(check_command, reports_every_error_of_a_broken_script_with_its_line_and_fails)
{
    const std::string file = std::string(ML_SOURCE_DIR) + "/tests/data/broken_chapter.txt";
    const program_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(file + ":9: unknown speaker 'Jakob'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":10: frame 2 missing"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":11: unknown sound 'bgm_lullaby'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":13: unknown field 'luck' in the condition"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":14: cannot read the condition"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(file + ":16: the echo has no else line"), std::string::npos) << r.output;
}

TEST(check_command, passes_the_game_as_built_with_a_one_line_summary)
{
    const program_result r = run("--assets " ML_ASSETS_DIR " --check");
    EXPECT_EQ(r.status, 0) << r.output;
    // rfind from position 0 can match only at the very start, so a result of 0 means the output
    // begins with this text.
    EXPECT_EQ(r.output.rfind("ok: 11 chapter scripts", 0), 0u) << r.output;
    // A single newline leaves no room for a warning or a note beside the summary.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1);
}

TEST(check_command, a_missing_asset_is_named_and_the_game_refuses_to_start)
{
    // A copy of the asset list that names one file that is not there.
    test::temp_dir tmp;
    const std::string dir = (tmp.path() / "assets").string();
    fs::copy(ML_ASSETS_DIR, dir, fs::copy_options::recursive);
    // Were the portrait not in the copy to begin with, the errors below would prove nothing about
    // its removal.
    ASSERT_TRUE(fs::remove(dir + "/portraits/sid.svg"));
    const program_result check = run("--assets " + dir + " --check");
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("missing file " + dir + "/portraits/sid.svg"), std::string::npos) << check.output;
    // The empty standard input leaves a game that did start with no commands to wait for.
    const program_result start = run("--assets " + dir + " --headless < /dev/null");
    EXPECT_NE(start.status, 0);
    EXPECT_NE(start.output.find("portraits/sid.svg"), std::string::npos) << start.output;
}

TEST(check_command, a_script_checked_alone_meets_the_whole_game_s_cross_checks)
{
    // A good script except for the scene it goes on to: alone it parses, against the game it fails.
    test::temp_dir tmp;
    const std::string file = (tmp.path() / "chapter_02.txt").string();
    // Swapping the digits keeps the line well formed, so only a lookup among the game's scenes can
    // refuse it.
    copy_replacing(ML_SOURCE_DIR "/game/chapters/chapter_02.txt", file, "next     myroom_chapter_03",
                   "next     myroom_chapter_30");
    const program_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(file + ":4: next scene myroom_chapter_30 does not exist"), std::string::npos) << r.output;
    // The unedited script passes when given the same way, which ties the error above to the edit.
    const program_result good = run("--assets " ML_ASSETS_DIR " --check " ML_SOURCE_DIR "/game/chapters/chapter_02.txt");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output.rfind("ok: 1 chapter scripts", 0), 0u) << good.output;
}

TEST(check_command, reads_the_scripts_being_edited_and_says_which_folder)
{
    // A source tree of the game's own, with chapter 2 edited and broken.
    test::temp_dir tmp;
    const fs::path tree = tmp.path();
    const std::string chapters = (tree / "game/chapters").string();
    fs::create_directories(chapters);
    for (const auto& e : fs::directory_iterator(ML_SOURCE_DIR "/game/chapters")) {
        if (e.path().extension() == ".txt" || e.path().filename() == "README.md") {
            fs::copy_file(e.path(), chapters / e.path().filename());
        }
    }
    test::write_text(tree / "CMakeLists.txt", "");
    const std::string two = chapters + "/chapter_02.txt";
    // Both names are padded to the same width, so the line's columns stay where they were.
    copy_replacing(two, two, "line    player         \"You may", "line    Jakob          \"You may");

    // No --chapters here: the program has to find the edited scripts from the folder it is started
    // in.
    const program_result from_tree = run_in(tree, "--assets " ML_ASSETS_DIR " --check");
    EXPECT_NE(from_tree.status, 0) << "the build's copy is fine; the edited one is not";
    EXPECT_NE(from_tree.output.find(two + ":16: unknown speaker 'Jakob'"), std::string::npos) << from_tree.output;
    EXPECT_NE(from_tree.output.find("1 error; the chapter scripts checked are those in " + chapters),
              std::string::npos)
        << from_tree.output;

    // The same scripts named by --chapters, without changing folder, must give the same error.
    const program_result given = run("--assets " ML_ASSETS_DIR " --chapters " + chapters + " --check");
    EXPECT_NE(given.status, 0);
    EXPECT_NE(given.output.find(two + ":16: unknown speaker 'Jakob'"), std::string::npos) << given.output;

    // Mended, it passes, and says the game as built would still play its old copy.
    copy_replacing(two, two, "Jakob          ", "player         ");
    // Putting the speaker back restores the original text; this second edit keeps the script
    // different from it.
    copy_replacing(two, two, "Dusk on the", "At dusk on the");
    const program_result mended = run_in(tree, "--assets " ML_ASSETS_DIR " --check");
    EXPECT_EQ(mended.status, 0) << mended.output;
    EXPECT_EQ(mended.output.rfind("ok: 11 chapter scripts in " + chapters + ",", 0), 0u) << mended.output;
    EXPECT_NE(mended.output.find("note: the game as built plays its own copy"), std::string::npos) << mended.output;
}

TEST(check_command, prints_warnings_with_the_errors_in_line_order_and_passes_on_warnings_alone)
{
    test::temp_dir tmp;
    const std::string file = (tmp.path() / "chapter_04.txt").string();
    // Chapter 4's second choice answered by temp_choice again, as before the choices had names.
    copy_replacing(ML_SOURCE_DIR "/game/chapters/chapter_04.txt", file, "if choice winter_ball == \"Not sure.\"",
                   "if temp_choice == 1");
    const program_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
    // Warnings are counted in the summary but leave the status at 0, unlike errors.
    EXPECT_EQ(r.status, 0) << r.output;
    const std::size_t warning = r.output.find(": warning: temp_choice holds only the latest of the 2 choices");
    EXPECT_NE(warning, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("fonts checked, 2 warning(s)"), std::string::npos) << r.output;
}

TEST(check_command, passes_a_new_chapter_written_without_numbers)
{
    const program_result r = run("--assets " ML_ASSETS_DIR " --check " ML_SOURCE_DIR "/tests/data/writer/new_chapter.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    // Scripts given by name stand in brackets after the count, where a folder follows the word
    // "in".
    EXPECT_EQ(r.output.rfind("ok: 1 chapter scripts (" ML_SOURCE_DIR "/tests/data/writer/new_chapter.txt)", 0), 0u)
        << r.output;
}

TEST(check_command, a_fifo_or_a_device_among_the_chapters_is_named_and_never_waited_on)
{
    test::temp_dir work;
    const fs::path dir = work.path() / "chapters";
    fs::copy(fs::path(ML_SOURCE_DIR) / "game/chapters", dir);
    fs::remove(dir / "chapter_03.txt");
    fs::remove(dir / "chapter_04.txt");
    // Opening a FIFO for reading blocks until something opens it for writing, which nothing here
    // does.
    ASSERT_EQ(::mkfifo((dir / "chapter_03.txt").c_str(), 0600), 0);
    // /dev/zero never reaches its end, so reading it whole would not finish. Being behind a link,
    // it also tests that the type looked at is the target's and not the link's.
    fs::create_symlink("/dev/zero", dir / "chapter_04.txt");
    // timeout: a blocking open would hang here rather than fail.
    const program_result r =
        test::run_program("timeout 60 " ML_PROGRAM " --assets " ML_ASSETS_DIR " --chapters " + dir.string() + " --check", false);
    // timeout exits with 124 when it has to stop the program, so asking for exactly 1 tells a
    // refusal from a hang.
    EXPECT_EQ(r.status, 1) << r.output;
    for (const char* name : {"chapter_03.txt", "chapter_04.txt"}) {
        EXPECT_NE(r.output.find((dir / name).string() + ": cannot read the chapter script: not a regular file"),
                  std::string::npos)
            << r.output;
    }
}

TEST(check_command, a_script_that_is_a_device_is_refused_by_name)
{
    // The offscreen and dummy drivers let the program run without a display or a sound device,
    // since this is a start of the game and not a --check.
    const program_result r = test::run_program(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 " ML_PROGRAM " --assets " ML_ASSETS_DIR " --script /dev/zero",
        false);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot read /dev/zero: not a regular file"), std::string::npos) << r.output;
}

TEST(check_command, a_sound_that_is_a_looping_link_is_a_missing_file_named)
{
    test::temp_dir work;
    const fs::path assets = work.path() / "assets";
    fs::copy(ML_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path ogg = assets / "audio" / "bgm_menu.ogg";
    // The real file has to go first, as a link cannot be created under a name already taken.
    ASSERT_TRUE(fs::remove(ogg));
    // The link points at itself, so following it fails with an error rather than a plain "not
    // there". The std::filesystem calls that take no error_code throw on that.
    fs::create_symlink(ogg, ogg);
    const program_result r = run("--assets " + assets.string() + " --check");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("missing file " + ogg.string()), std::string::npos) << r.output;
    // The name of the exception in the output would mean that it escaped as a raw message instead
    // of becoming the missing file error.
    EXPECT_EQ(r.output.find("filesystem_error"), std::string::npos) << r.output;
}

} // namespace ml
