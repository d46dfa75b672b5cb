#include "app/input_recorder.hpp"

#include "app/script_driver.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace ml {

namespace {

std::string last_line(const std::string& text)
{
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        last = line;
    }
    return last;
}

// Plays `commands` in the session, then prints its state.
std::string play(test::game_session& g, const std::string& commands)
{
    std::istringstream in(commands + "\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(run_script(g.host(), in, out), 0) << out.str();
    return last_line(out.str());
}

// Plays `commands` in the session while a recorder writes it down, from the
// save file the session starts with; returns the recording, and the state in `state`.
std::string play_recorded(test::game_session& g, const std::string& commands, std::string& state)
{
    std::ostringstream file;
    input_recorder r(file);
    r.start(g.host().save_text());
    g.host().set_recorder(&r);
    state = play(g, commands);
    g.host().set_recorder(nullptr);
    r.finish();
    return file.str();
}

} // namespace

TEST(input_recorder, writes_the_shortest_command_for_each_tick)
{
    using e = input_event;
    const struct {
        std::vector<input_event> events;
        const char* command;
    } cases[] = {
        {{}, "tick 1"},
        {{e::press(400, 300), e::release(400, 300)}, "tap 400 300"},
        {{e::press(1.5, 2.25)}, "press 1.5 2.25"},
        {{e::release(0.1, 599)}, "release 0.1 599"},
        {{e::key(27)}, "key 27"},
        {{e::press(1, 2), e::release(3, 4)}, "inputs press 1 2 release 3 4"},
        {{e::key(90), e::press(5, 6), e::release(5, 6)}, "inputs key 90 press 5 6 release 5 6"},
        {{e::wheel(-2)}, "wheel -2"},
        {{e::wheel(1), e::key(72)}, "inputs wheel 1 key 72"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(events_command(c.events), c.command);
    }
}

TEST(input_recorder, puts_idle_ticks_before_an_input_and_an_answer_before_its_tick)
{
    std::ostringstream file;
    input_recorder r(file);
    r.start(std::nullopt);
    r.ticked({});
    r.ticked({});
    r.answered("Robin Hood ");
    r.ticked({input_event::press(1, 2), input_event::release(1, 2)});
    r.jumped("myroom_chapter_05");
    r.ticked({});
    r.replaced_save(std::string("[save1]\nplayer_name=\"Zoë \\\"Z\\\"\"\n"));
    r.ticked({input_event::key(8)});
    r.ticked({});
    r.finish();
    const std::string text = file.str();
    EXPECT_NE(text.find("savefile none\ntick 2\nanswer Robin Hood \ntap 1 2\nscene myroom_chapter_05\ntick 1\n"
                        "savefile \"[save1]\\nplayer_name=\\\"Zoë \\\\\\\"Z\\\\\\\"\\\"\\n\"\nkey 8\ntick 1\n"
                        "# end of the session at tick 6\n"),
              std::string::npos)
        << text;
}

TEST(input_recorder, counts_quiet_ticks_taken_in_one_step_as_ticks_without_input)
{
    // A replay must wait as long as the player did, or a timer would run out at another input.
    std::ostringstream file;
    input_recorder r(file);
    r.ticked({});
    r.idled(598);
    r.ticked({input_event::key(27)});
    r.answered("Sam");
    r.idled(3);
    r.ticked({input_event::key(13)});
    r.finish();
    EXPECT_NE(file.str().find("tick 599\nkey 27\nanswer Sam\ntick 1\ntick 2\nkey 13\n# end of the session at tick 604\n"),
              std::string::npos)
        << file.str();
}

TEST(input_recorder, splits_a_long_wait_into_ticks_the_driver_runs)
{
    std::ostringstream file;
    input_recorder r(file);
    for (long long i = 0; i < 2 * max_ticks + 5; ++i) {
        r.ticked({});
    }
    r.ticked({input_event::key(27)});
    const std::string n = std::to_string(max_ticks);
    EXPECT_EQ(file.str(), "tick " + n + "\ntick " + n + "\ntick 5\nkey 27\n");
}

TEST(input_recorder, a_recorded_route_replays_to_the_same_state_and_save_from_its_own_save_file)
{
    const std::string route = test::record_route();
    test::game_session recorded;
    recorded.save("current_chapter=2\nplayer_name=Robin\nchris_love=3\n");
    std::string want;
    const std::string recording = play_recorded(recorded, route, want);
    ASSERT_NE(want.find("\"chris_love\":2"), std::string::npos) << "the route took the choice: " << want;
    ASSERT_NE(recording.find("answer Zoë \"Q\" Smith\n"), std::string::npos) << recording;

    // Once with no save file, once over another one: the recording brings its own.
    for (const char* other_save : {"", "current_chapter=9\nplayer_name=Someone else\n"}) {
        test::game_session replayed;
        if (*other_save != '\0') {
            replayed.save(other_save);
        }
        EXPECT_EQ(play(replayed, recording), want);
        EXPECT_EQ(replayed.host().save_text(), recorded.host().save_text());
    }
}

TEST(input_recorder, a_replay_rebuilds_the_save_byte_for_byte_whatever_the_name_and_the_file_hold)
{
    // The name comes from the prompt as the window gives it, not through a
    // driver line: a line loses a final CR, and cannot hold a newline.
    const std::string route = test::record_route();
    const std::string typed = "answer Zoë \"Q\" Smith\n";
    const std::size_t at = route.find(typed);
    ASSERT_NE(at, std::string::npos);
    const struct {
        std::string name;
        std::string save;
    } cases[] = {
        {"Ann\r", "current_chapter=2\nplayer_name=Robin\n"},
        {"two\nlines\r\n", "current_chapter=2\nplayer_name=Robin\n"},
        {"Rob\xffin", "current_chapter=2\nplayer_name=\"Rob\xffin\"\nchris_love=3\n"},
        {"Zo\xc3", "current_chapter=2\r\nplayer_name=\"\xc0\xaf\"\r\n; \xed\xa0\x80\r"},
        {"  A\rB ", ""},
    };
    for (const auto& c : cases) {
        test::game_session recorded;
        recorded.save(c.save);
        std::ostringstream file;
        input_recorder r(file);
        r.start(recorded.host().save_text());
        recorded.host().set_recorder(&r);
        play(recorded, route.substr(0, at));
        recorded.host().queue_answer(c.name);
        // X saves at once, so the name is in the file the rest of the route continues from.
        const std::string want = play(recorded, "tap 400 300\ntick 20\nkey 88\n" + route.substr(at + typed.size()));
        recorded.host().set_recorder(nullptr);
        r.finish();
        ASSERT_EQ(recorded.s().player_name, c.name);

        test::game_session replayed;
        replayed.save("current_chapter=9\nplayer_name=Someone else\n");
        EXPECT_EQ(play(replayed, file.str()), want) << file.str();
        EXPECT_EQ(replayed.s().player_name, c.name) << file.str();
        EXPECT_EQ(replayed.host().save_text(), recorded.host().save_text()) << file.str();

        // A session that never saves leaves the file it started from: the replay puts back the same bytes.
        test::game_session idle;
        idle.save(c.save);
        std::ostringstream idle_file;
        input_recorder idle_r(idle_file);
        idle_r.start(idle.host().save_text());
        idle_r.finish();
        test::game_session idle_replayed;
        play(idle_replayed, idle_file.str());
        EXPECT_EQ(idle_replayed.host().save_text(), "[save1]\n" + c.save) << idle_file.str();
    }
}

TEST(input_recorder, a_name_typed_while_the_prompt_stands_replays_at_the_tick_it_came)
{
    // The prompt opens with no answer given ahead and stands for a while, as
    // when a player types; the answer is written before the tick that took it.
    const std::string route = "scene myroom_chapter_01\ntap 400 60\ntap 400 60\ntap button_confirm_look\n"
                              "tap 400 60\ntick 7\nanswer Late Comer\ntick 3\ntap 400 60";
    test::game_session recorded;
    std::string want;
    const std::string recording = play_recorded(recorded, route, want);
    ASSERT_NE(want.find("\"player_name\":\"Late Comer\""), std::string::npos) << want;
    EXPECT_NE(recording.find("tick 7\nanswer Late Comer\ntick 1\n"), std::string::npos) << recording;
    test::game_session replayed;
    EXPECT_EQ(play(replayed, recording), want);
}

TEST(input_recorder, the_savefile_command_puts_the_text_on_storage_or_removes_it)
{
    test::game_session g;
    EXPECT_EQ(g.run(R"(savefile "[save1]\nplayer_name=\"Zo\u00eb \\ \ud83d\ude00\"\n")"),
              "{\"tick\":0,\"scene\":\"myroom_splash\"}");
    EXPECT_EQ(g.host().save_text(), "[save1]\nplayer_name=\"Zoë \\ 😀\"\n");
    EXPECT_EQ(g.run("savefile none"), "{\"tick\":0,\"scene\":\"myroom_splash\"}");
    EXPECT_FALSE(g.host().save_text().has_value());
    EXPECT_EQ(g.run("savefile none"), "{\"tick\":0,\"scene\":\"myroom_splash\"}") << "nothing to remove is fine";
    g.save("current_chapter=4\n");
    for (const char* bad : {"savefile", "savefile \"open", "savefile [save1]", "savefile \"a\" \"b\"",
                            "savefile \"\\x\""}) {
        EXPECT_EQ(g.run(bad), "{\"error\":\"line 1: savefile takes the file's text as a JSON string, or none\"}")
            << bad;
    }
    for (const char* bad :
         {"savefile base64", "savefile base64 W3N", "savefile base64 W3Nh ZT==", "savefile base64 \"W3Nh\""}) {
        EXPECT_EQ(g.run(bad), "{\"error\":\"line 1: savefile base64 takes the file's bytes in base64\"}") << bad;
    }
    EXPECT_EQ(g.host().save_text(), "[save1]\ncurrent_chapter=4\n") << "a bad command leaves the file as it was";
    // The exact form, for a file that is not UTF-8.
    EXPECT_EQ(g.run("savefile base64 W3NhdmUxXQpwbGF5ZXJfbmFtZT0i/yIK"), "{\"tick\":0,\"scene\":\"myroom_splash\"}");
    EXPECT_EQ(g.host().save_text(), "[save1]\nplayer_name=\"\xff\"\n");
    EXPECT_EQ(savefile_command(std::string("[save1]\nplayer_name=\"\xff\"\n")),
              "savefile base64 W3NhdmUxXQpwbGF5ZXJfbmFtZT0i/yIK");
    EXPECT_EQ(savefile_command(std::string("[save1]\r\nplayer_name=\"Zoë\"\r")),
              "savefile \"[save1]\\r\\nplayer_name=\\\"Zoë\\\"\\r\"") << "UTF-8 stays readable";
}

TEST(input_recorder, press_release_and_inputs_each_run_one_tick)
{
    test::game_session g;
    // A press alone leaves the splash standing; its release skips it; the title's tap is in the next.
    EXPECT_EQ(g.run("press 10 20"), "{\"tick\":1,\"scene\":\"myroom_splash\"}");
    EXPECT_EQ(g.run("release 10 20"), "{\"tick\":2,\"scene\":\"myroom_title\"}");
    EXPECT_EQ(g.run("inputs key 55 press 1 1 release 1 1"), "{\"tick\":3,\"scene\":\"myroom_mainmenu\"}");
    for (const char* bad : {"press 10", "release x 1", "press 1 2 3"}) {
        EXPECT_NE(g.run(bad).find("takes X Y"), std::string::npos) << bad;
    }
    for (const char* bad : {"inputs", "inputs tap 1 2", "inputs key", "inputs press 1"}) {
        EXPECT_NE(g.run(bad).find("inputs takes press X Y"), std::string::npos) << bad;
    }
    EXPECT_EQ(g.w().ticks(), 3) << "a bad line runs no tick";
}

} // namespace ml
