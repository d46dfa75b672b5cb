#include "app/script_driver.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace ml {

TEST(script_driver, plays_commands_and_prints_one_json_object_a_line)
{
    test::game_session g;
    std::istringstream in("scene myroom_chapter_05\n"
                          "# a comment line is skipped\n"
                          "tap 400 60\n"
                          "tick 3\n"
                          "state\n"
                          "frame\n"
                          "save\n"
                          "fly away\n"
                          "tap nothing_here\n"
                          "tick -2\n");
    std::ostringstream out;
    const int errors = run_script(g.host(), in, out);
    EXPECT_EQ(errors, 3);
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    for (std::string l; std::getline(split, l);) {
        lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "{\"tick\":0,\"scene\":\"myroom_chapter_05\"}");
    EXPECT_EQ(lines[2], "{\"tick\":4,\"scene\":\"myroom_chapter_05\"}");
    EXPECT_NE(lines[3].find("\"current_chapter\":5"), std::string::npos);
    EXPECT_NE(lines[3].find("\"chapter\":{\"object\":\"chapter_05\",\"character\":\"story\""), std::string::npos);
    EXPECT_NE(lines[3].find("\"backdrop\":\"bg_4\""), std::string::npos);
    EXPECT_NE(lines[3].find("\"sounds\":[{\"name\":\"bgm_player_theme\",\"loop\":true}]"), std::string::npos);
    EXPECT_NE(lines[3].find("\"ads\":[\"init "), std::string::npos);
    EXPECT_NE(lines[4].find("{\"op\":\"round_rect\",\"x\":1,\"y\":1,\"x2\":799,\"y2\":124"), std::string::npos);
    EXPECT_NE(lines[4].find("\"colours\":[[255,255,255],[192,192,192],[255,255,255],[192,192,192]]"),
              std::string::npos);
    EXPECT_EQ(lines[5], "{\"file\":null}");
    EXPECT_EQ(lines[6], "{\"error\":\"line 8: unknown command 'fly'\"}");
    EXPECT_EQ(lines[7], "{\"error\":\"line 9: no live object of kind nothing_here to tap\"}");
    EXPECT_EQ(lines[8], "{\"error\":\"line 10: tick takes a whole number of ticks\"}");
}

TEST(script_driver, answer_takes_the_rest_of_the_line_verbatim)
{
    test::game_session g;
    for (const std::string& line : {std::string("answer   two  blanks "), std::string("answer"), std::string("answer ")}) {
        g.run(line);
    }
    auto& p = g.backend().prompt;
    EXPECT_EQ(p.ask("m", "f"), "  two  blanks ");
    EXPECT_EQ(p.ask("m", "f"), "");
    EXPECT_EQ(p.ask("m", "f"), "");
    EXPECT_EQ(p.ask("m", "f"), "f") << "with no answer queued the prompt keeps the filled-in text";
}

TEST(script_driver, the_save_command_shows_the_file_on_storage_as_json_text)
{
    test::game_session g;
    g.s().player_name = "A \"quoted\"\nname";
    g.key(88);
    const std::string line = g.run("save");
    EXPECT_NE(line.find("player_name=\\\"A \\\\\\\"quoted\\\\\\\"\\\\nname\\\""), std::string::npos) << line;
}

} // namespace ml
