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

run_result run(const std::string& args)
{
    run_result r;
    const std::string command = std::string(ML_PROGRAM) + " " + args + " 2>&1";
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
    EXPECT_NE(r.output.find(file + ": next scene myroom_chapter_30 does not exist"), std::string::npos) << r.output;
    const run_result good = run("--assets " ML_ASSETS_DIR " --check " ML_SOURCE_DIR "/game/chapters/chapter_02.txt");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output.rfind("ok: 1 chapter scripts", 0), 0u) << good.output;
    std::system(("rm -rf " + dir).c_str());
}
