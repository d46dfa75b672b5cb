#include "app/script_driver.hpp"

#include "game/runtime/utf8.hpp"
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
    // The tap takes one tick and tick 3 adds three, so 0 + 1 + 3 = 4.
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
    EXPECT_EQ(lines[8], "{\"error\":\"line 10: tick takes a whole number of ticks from 0 to 216000\"}");
}

TEST(script_driver, answer_takes_the_rest_of_the_line_verbatim)
{
    test::game_session g;
    // One blank after the word is the separator and the rest belongs to the answer: three blanks
    // leave two in front. The bare word and the word with one blank both queue an empty answer,
    // which is not the same as no answer.
    for (const std::string& line : {std::string("answer   two  blanks "), std::string("answer"), std::string("answer ")}) {
        g.run(line);
    }
    auto& p = g.backend().prompt;
    EXPECT_EQ(p.take_answer(), std::nullopt) << "answers wait for a prompt to open";
    for (const char* expected : {"  two  blanks ", "", ""}) {
        p.open("m", "f");
        EXPECT_EQ(p.take_answer(), expected);
    }
    p.open("m", "f");
    EXPECT_EQ(p.take_answer(), std::nullopt) << "with no answer queued the prompt stays open";
    // An answer may also come after the prompt has opened, and it reaches that same prompt.
    g.run("answer late");
    EXPECT_EQ(p.take_answer(), "late");

    // The exact form a recording writes for what a line cannot hold.
    EXPECT_EQ(g.run("answer_base64 QW5uDQ=="), "{\"tick\":0,\"scene\":\"myroom_splash\"}");
    p.open("m", "f");
    EXPECT_EQ(p.take_answer(), "Ann\r");
    // A missing argument, a blank inside, and two texts whose length is not a multiple of four
    // because the padding is absent.
    for (const char* bad : {"answer_base64", "answer_base64 QW5u DQ==", "answer_base64 Ann", "answer_base64 QW5uDQ"}) {
        EXPECT_EQ(g.run(bad), "{\"error\":\"line 1: answer_base64 takes the answer's bytes in base64\"}") << bad;
    }
    p.open("m", "f");
    EXPECT_EQ(p.take_answer(), std::nullopt) << "a bad line queues nothing";
}

TEST(script_driver, the_save_command_shows_the_file_on_storage_as_json_text)
{
    test::game_session g;
    // The name is escaped twice. The save file writes a quote as \" and the line break as \n, then
    // JSON escapes those backslashes and quotes again, so \" in the file shows as \\\" in the
    // output.
    g.s().player_name = "A \"quoted\"\nname";
    g.key(88);
    const std::string line = g.run("save");
    EXPECT_NE(line.find("player_name=\\\"A \\\\\\\"quoted\\\\\\\"\\\\nname\\\""), std::string::npos) << line;
}

} // namespace ml

namespace ml {

TEST(script_driver, numbers_out_of_range_are_refused_with_the_bound)
{
    struct case_row {
        const char* line;
        const char* error;
    };
    const case_row rows[] = {
        {"tick 1e19", "{\"error\":\"line 1: tick takes a whole number of ticks from 0 to 216000\"}"},
        {"tick 216001", "{\"error\":\"line 1: tick takes a whole number of ticks from 0 to 216000\"}"},
        {"tick 2.5", "{\"error\":\"line 1: tick takes a whole number of ticks from 0 to 216000\"}"},
        {"key 1e10", "{\"error\":\"line 1: key takes a key code\"}"},
        {"key -1", "{\"error\":\"line 1: key takes a key code\"}"},
        {"inputs key 1e10",
         "{\"error\":\"line 1: inputs takes press X Y, release X Y, key CODE or wheel N, one or more\"}"},
        {"wheel 5000", "{\"error\":\"line 1: wheel takes a whole number of steps, up positive\"}"},
        {"window 1e10 1e10", "{\"error\":\"line 1: window takes a width and a height in pixels, 1 to 16384\"}"},
        {"window 800 -5", "{\"error\":\"line 1: window takes a width and a height in pixels, 1 to 16384\"}"},
    };
    for (const case_row& r : rows) {
        // A new session for each row, so that a tick count of 0 proves this very line ran nothing.
        test::game_session g;
        EXPECT_EQ(run_command(g.host(), r.line, 1), r.error) << r.line;
        EXPECT_EQ(g.w().ticks(), 0u) << r.line << ": nothing ran";
    }
}

TEST(script_driver, a_line_too_long_is_an_error_and_an_error_echoes_only_a_little)
{
    test::game_session g;
    std::istringstream in(std::string(max_line_bytes + 10, 'x') + "\n" + "tick 2\n" + std::string(10000, 'q') + " 1\n" +
                          "scene " + std::string(5000, 'z') + "\n");
    std::ostringstream out;
    EXPECT_EQ(run_script(g.host(), in, out), 3);
    std::istringstream split(out.str());
    std::vector<std::string> lines;
    for (std::string l; std::getline(split, l);) {
        lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "{\"error\":\"line 1: longer than 65536 bytes: not run\"}");
    EXPECT_EQ(lines[1], "{\"tick\":2,\"scene\":\"myroom_splash\"}");
    // The 10000 letters of the command are cut to 64 and three dots, so bad input cannot flood the
    // output.
    EXPECT_EQ(lines[2], "{\"error\":\"line 3: unknown command '" + std::string(64, 'q') + "...'\"}");
    EXPECT_EQ(lines[3], "{\"error\":\"line 4: no scene " + std::string(64, 'z') + "...\"}");
}

TEST(script_driver, output_is_always_utf8_a_stray_byte_shown_as_a_replacement_character)
{
    test::game_session g;
    // ff cannot occur in UTF-8 and c3 lacks its second byte, so each becomes one replacement,
    // while the bracket after c3 is kept. ed a0 80 would be a surrogate, which UTF-8 forbids.
    g.s().player_name = "Ana\xff\xc3(\xe2\x82 \xed\xa0\x80 \xf0\x9f\x98\x80 Jos\xc3\xa9";
    const std::string state = g.run("state");
    EXPECT_TRUE(utf8::is_valid(state));
    // A cut-short sequence (e2 82) is one U+FFFD, a byte that can start nothing (a0 after ed) one each.
    EXPECT_NE(state.find("\"player_name\":\"Ana\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
                         "\xf0\x9f\x98\x80 Jos\xc3\xa9\""),
              std::string::npos)
        << state;
    // Error messages echo the input, so they need the same treatment as the state.
    EXPECT_TRUE(utf8::is_valid(run_command(g.host(), std::string("fly\xff\xfe"), 1)));
}

} // namespace ml
