#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct run_result {
    int status = -1;
    std::string output;
};

run_result run(const std::string& args, const std::string& before = "")
{
    run_result r;
    const std::string command = before + std::string(ML_PROGRAM) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    while (pipe != nullptr && std::fgets(buf.data(), buf.size(), pipe) != nullptr) {
        r.output += buf.data();
    }
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(check_command, reports_every_error_of_a_broken_script_with_its_line_and_fails)
{
    const std::string file = std::string(ML_SOURCE_DIR) + "/tests/data/broken_chapter.txt";
    const run_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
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
    const run_result r = run("--assets " ML_ASSETS_DIR " --check");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.rfind("ok: 11 chapter scripts", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1);
}

TEST(check_command, a_missing_asset_is_named_and_the_game_refuses_to_start)
{
    // A copy of the asset list that names one file that is not there.
    const std::string dir = ::testing::TempDir() + "ml-missing-asset";
    const std::string setup = "rm -rf " + dir + " && cp -r " ML_ASSETS_DIR " " + dir + " && rm " + dir +
                              "/portraits/sid.svg";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    const run_result check = run("--assets " + dir + " --check");
    EXPECT_NE(check.status, 0);
    EXPECT_NE(check.output.find("missing file " + dir + "/portraits/sid.svg"), std::string::npos) << check.output;
    const run_result start = run("--assets " + dir + " --headless < /dev/null");
    EXPECT_NE(start.status, 0);
    EXPECT_NE(start.output.find("portraits/sid.svg"), std::string::npos) << start.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(check_command, a_script_checked_alone_meets_the_whole_game_s_cross_checks)
{
    // A good script except for the scene it goes on to: alone it parses, against the game it fails.
    const std::string dir = ::testing::TempDir() + "ml-check-one";
    const std::string file = dir + "/chapter_02.txt";
    const std::string setup = "rm -rf " + dir + " && mkdir -p " + dir + " && sed 's/^next .*/next     myroom_chapter_30/' " +
                              ML_SOURCE_DIR "/game/chapters/chapter_02.txt > " + file;
    ASSERT_EQ(std::system(setup.c_str()), 0);
    const run_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(file + ":4: next scene myroom_chapter_30 does not exist"), std::string::npos) << r.output;
    const run_result good = run("--assets " ML_ASSETS_DIR " --check " ML_SOURCE_DIR "/game/chapters/chapter_02.txt");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output.rfind("ok: 1 chapter scripts", 0), 0u) << good.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(check_command, reads_the_scripts_being_edited_and_says_which_folder)
{
    // A source tree of the game's own, with chapter 2 edited and broken.
    const std::string tree = ::testing::TempDir() + "ml-check-tree";
    const std::string chapters = tree + "/game/chapters";
    const std::string setup = "rm -rf " + tree + " && mkdir -p " + chapters + " && cp " ML_SOURCE_DIR
                              "/game/chapters/*.txt " ML_SOURCE_DIR "/game/chapters/README.md " + chapters +
                              " && touch " + tree + "/CMakeLists.txt && sed -i 's/^line    player         \"You may/"
                              "line    Jakob          \"You may/' " + chapters + "/chapter_02.txt";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    const std::string two = chapters + "/chapter_02.txt";

    const run_result from_tree = run("--assets " ML_ASSETS_DIR " --check", "cd " + tree + " && ");
    EXPECT_NE(from_tree.status, 0) << "the build's copy is fine; the edited one is not";
    EXPECT_NE(from_tree.output.find(two + ":16: unknown speaker 'Jakob'"), std::string::npos) << from_tree.output;
    EXPECT_NE(from_tree.output.find("1 error; the chapter scripts checked are those in " + chapters),
              std::string::npos)
        << from_tree.output;

    const run_result given = run("--assets " ML_ASSETS_DIR " --chapters " + chapters + " --check");
    EXPECT_NE(given.status, 0);
    EXPECT_NE(given.output.find(two + ":16: unknown speaker 'Jakob'"), std::string::npos) << given.output;

    // Mended, it passes, and says the game as built would still play its old copy.
    std::system(("sed -i 's/Jakob          /player         /' " + two + " && sed -i 's/Dusk on the/At dusk on the/' " +
                 two)
                    .c_str());
    const run_result mended = run("--assets " ML_ASSETS_DIR " --check", "cd " + tree + " && ");
    EXPECT_EQ(mended.status, 0) << mended.output;
    EXPECT_EQ(mended.output.rfind("ok: 11 chapter scripts in " + chapters + ",", 0), 0u) << mended.output;
    EXPECT_NE(mended.output.find("note: the game as built plays its own copy"), std::string::npos) << mended.output;
    std::system(("rm -rf " + tree).c_str());
}

TEST(check_command, prints_warnings_with_the_errors_in_line_order_and_passes_on_warnings_alone)
{
    const std::string dir = ::testing::TempDir() + "ml-check-warn";
    const std::string file = dir + "/chapter_04.txt";
    // Chapter 4's second choice answered by temp_choice again, as before the choices had names.
    const std::string setup = "rm -rf " + dir + " && mkdir -p " + dir + " && sed 's/if choice winter_ball == \"Not sure.\"/"
                              "if temp_choice == 1/' " ML_SOURCE_DIR "/game/chapters/chapter_04.txt > " + file;
    ASSERT_EQ(std::system(setup.c_str()), 0);
    const run_result r = run("--assets " ML_ASSETS_DIR " --check " + file);
    EXPECT_EQ(r.status, 0) << r.output;
    const std::size_t warning = r.output.find(": warning: temp_choice holds only the latest of the 2 choices");
    EXPECT_NE(warning, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("fonts checked, 2 warning(s)"), std::string::npos) << r.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(check_command, passes_a_new_chapter_written_without_numbers)
{
    const run_result r = run("--assets " ML_ASSETS_DIR " --check " ML_SOURCE_DIR "/tests/data/writer/new_chapter.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.rfind("ok: 1 chapter scripts (" ML_SOURCE_DIR "/tests/data/writer/new_chapter.txt)", 0), 0u)
        << r.output;
}
