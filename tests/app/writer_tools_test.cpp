/*
 * Runs the built program as a separate process and checks its tools for writers: maps, statistics,
 * recordings and warps. Each test builds a command line, then looks at the exit status, the
 * printed text and the files left in a temporary folder. The replay tests share one path: a
 * session is played with --record, the recording is fed back headless, and the last JSON line of
 * both runs must match. That only works when the final command is state.
 */
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ml {

namespace {

const std::string assets = "--assets " ML_ASSETS_DIR;

// The search wants a newline before the brace and returns what follows it, closing newline
// included. For "{a}\n{b}\n" it finds position 3 and returns "{b}\n". With a single line rfind
// gives npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string last_line(const std::string& s)
{
    return s.substr(s.rfind("\n{", s.size() - 2) + 1);
}

bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Replays a recording headless from an empty save folder; the state it ends in.
std::string replayed_state(const test::temp_dir& dir, const std::string& recording)
{
    // A recording holds inputs only, so a state command is added to make the replay print where it
    // ended.
    test::write_text(dir.path() / "replay.cmd", recording + "state\n");
    const test::program_result r = test::run_program(assets + " --headless --data-dir " +
                                                     (dir.path() / "replay").string() + " < " +
                                                     (dir.path() / "replay.cmd").string());
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot stand in
    // a function that returns a string.
    EXPECT_EQ(r.status, 0) << r.output;
    return last_line(r.output);
}

} // namespace

TEST(writer_tools, map_draws_a_page_a_chapter_and_a_game_page_linking_them)
{
    const test::temp_dir dir;
    const std::filesystem::path out = dir.path() / "map";
    const test::program_result r = test::run_program(assets + " --map " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "wrote 12 maps to " + out.string() + ": open " + (out / "game.svg").string() + "\n");
    const std::string game = test::read_text(out / "game.svg");
    for (const char* chapter : {"chapter_01", "chapter_02", "chapter_05", "chapter_10", "chapter_orbisk"}) {
        EXPECT_TRUE(has(game, std::string("xlink:href=\"") + chapter + ".svg\"")) << chapter;
        const std::string page = test::read_text(out / (std::string(chapter) + ".svg"));
        // An XML declaration is only valid at the very start of a document, so the prefix is
        // checked and not mere presence.
        EXPECT_TRUE(page.starts_with("<?xml")) << chapter;
        EXPECT_TRUE(has(page, "xlink:href=\"game.svg\"")) << chapter << " links back";
        EXPECT_TRUE(std::filesystem::exists(out / (std::string(chapter) + ".dot"))) << chapter;
    }
    const std::string two = test::read_text(out / "chapter_02.svg");
    EXPECT_TRUE(has(two, "Kiss")) << "the choice's options are drawn";
    EXPECT_TRUE(has(two, "chris_love +1"));
}

TEST(writer_tools, map_names_a_folder_it_cannot_make)
{
    const test::temp_dir dir;
    // A plain file stands where a parent folder is needed, so the folder cannot be made whatever
    // rights the test runs with.
    test::write_text(dir.path() / "file", "not a folder");
    const test::program_result r = test::run_program(assets + " --map " + (dir.path() / "file" / "map").string());
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(has(r.output, "cannot make " + (dir.path() / "file" / "map").string())) << r.output;
}

TEST(writer_tools, stats_prints_every_chapter_and_the_whole_game)
{
    const test::program_result r = test::run_program(assets + " --stats");
    ASSERT_EQ(r.status, 0) << r.output;
    // The newline before and the blank after tie each name to the start of a row, so a mention
    // inside a line does not count.
    for (const char* row : {"\nchapter_01 ", "\nchapter_02 ", "\nchapter_10 ", "\nchapter_orbisk ", "\nwhole game "}) {
        EXPECT_TRUE(has(r.output, row)) << row << "\n" << r.output;
    }
}

TEST(writer_tools, record_writes_the_session_from_the_command_line_and_replays_it)
{
    const test::temp_dir dir;
    const std::filesystem::path in = dir.path() / "in.cmd";
    const std::filesystem::path rec = dir.path() / "session.rec";
    test::write_text(in, "tick 600\ntap 400 300\ntick 30\ntap button_newgame\ntick 4\ntap 400 300\ntick 7\nstate\n");
    // The recorded run and the replay use different data folders, so the replay cannot lean on a
    // save the first run left.
    const std::string first = (dir.path() / "first").string();
    const test::program_result played = test::run_program(assets + " --headless --data-dir " + first + " --record " +
                                                          rec.string() + " < " + in.string());
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string file = test::read_text(rec);
    // The tap on button_newgame is recorded as the point 400 250, so a replay does not depend on
    // the object's name. The savefile line says that no save existed at the start.
    EXPECT_TRUE(has(file, "savefile none\ntick 600\ntap 400 300\ntick 30\ntap 400 250\ntick 4\ntap 400 300\ntick 7\n"))
        << file;
    EXPECT_FALSE(has(file, "state")) << "only inputs are recorded";

    EXPECT_EQ(replayed_state(dir, file), last_line(played.output));
}

TEST(writer_tools, a_route_recorded_in_the_window_replays_headless_to_the_same_state)
{
    // The window plays the route from a save file of its own; the headless replay
    // starts from an empty folder and must end in the very same state.
    const test::temp_dir dir;
    const std::filesystem::path window_data = dir.path() / "window";
    std::filesystem::create_directories(window_data);
    // The recording has to carry this save along, since the replay starts in an empty folder. It
    // appears there as one quoted string with \n for each line break.
    test::write_text(window_data / "savegame.ini", "[save1]\ncurrent_chapter=2\nplayer_name=Robin\nchris_love=3\n");
    const std::filesystem::path route = dir.path() / "route.cmd";
    test::write_text(route, test::record_route() +
                                "state\n");
    const std::filesystem::path rec = dir.path() / "session.rec";
    // Offscreen video and dummy audio let the window run without a display or sound card. The
    // settings must come before the program name, so the whole command is spelled out here and
    // false is passed.
    const test::program_result window = test::run_program(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(ML_PROGRAM) + " " + assets +
        " --data-dir " + window_data.string() + " --record " + rec.string() + " --script " + route.string(), false);
    ASSERT_EQ(window.status, 0) << window.output;
    const std::string file = test::read_text(rec);
    EXPECT_TRUE(has(file, "savefile \"[save1]\\ncurrent_chapter=2\\nplayer_name=Robin\\nchris_love=3\\n\"\n")) << file;
    EXPECT_TRUE(has(file, "answer Zoë \"Q\" Smith\n")) << file;
    // Press and release are kept apart with the ticks between them, so a held press lasts as long
    // in the replay.
    EXPECT_TRUE(has(file, "\npress 400 300\ntick 3\nrelease 400 300\n")) << file;

    const std::string want = last_line(window.output);
    // The save begins with chris_love=3, so a route that left it alone fails here, before two
    // equally idle runs could pass as a match.
    ASSERT_TRUE(has(want, "\"chris_love\":2")) << "the route took its choice: " << want;
    EXPECT_EQ(replayed_state(dir, file), want);
}

TEST(writer_tools, record_refuses_to_overwrite_the_script_it_plays)
{
    const test::temp_dir dir;
    const std::filesystem::path script = dir.path() / "route.cmd";
    test::write_text(script, "tick 1\n");
    // The refusal has to come before the recording is opened for writing, which would empty the
    // script; the last check compares its text for that reason.
    const test::program_result r =
        test::run_program(assets + " --script " + script.string() + " --record " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.output, "--record would overwrite the --script file")) << r.output;
    EXPECT_EQ(test::read_text(script), "tick 1\n");
}

TEST(writer_tools, record_never_writes_over_the_players_data_and_a_lost_recording_fails)
{
    const test::temp_dir dir;
    const std::filesystem::path save = dir.path() / "savegame.ini";
    const std::filesystem::path prefs = dir.path() / "preferences.ini";
    test::write_text(save, "[save1]\ncurrent_chapter=4\n");
    struct row {
        std::string record; // where --record points
        int status;
        const char* says;
    };
    // preferences.ini does not exist yet and is refused all the same, so the check goes by path
    // and not by what is on disk. /dev/full is a Linux device that can be opened but fails each
    // write for lack of space, so that case ends with status 1, a failed run, instead of 2, a
    // refused command line.
    const row rows[] = {
        {save.string(), 2, "--record would overwrite the player's data"},
        {prefs.string(), 2, "--record would overwrite the player's data"},
        {"/dev/full", 1, "cannot write the recording /dev/full"},
    };
    for (const row& r : rows) {
        const test::program_result p = test::run_program("--headless " + assets + " --data-dir " + dir.path().string() +
                                                          " --record " + r.record + " < /dev/null");
        EXPECT_EQ(p.status, r.status) << r.record << ": " << p.output;
        EXPECT_TRUE(has(p.output, r.says)) << r.record << ": " << p.output;
        EXPECT_EQ(test::read_text(save), "[save1]\ncurrent_chapter=4\n") << r.record;
        EXPECT_FALSE(std::filesystem::exists(prefs)) << r.record;
    }
}

// Without --data-dir the window keeps the player's files where its back-end
// says; a recording there is refused before any window opens.
TEST(writer_tools, record_never_writes_into_the_windows_own_data_folder)
{
    const test::temp_dir dir;
    const std::filesystem::path data = dir.path() / "share" / "Vantor" / "Midnight Letters";
    std::filesystem::create_directories(data);
    // This name is neither the save nor the preferences file, so the refusal covers other names in
    // the folder too.
    const std::filesystem::path record = data / "session.rec";
    const std::filesystem::path script = dir.path() / "none.cmd";
    test::write_text(script, "tick 1\n"); // should the refusal fail, the window ends after one tick
    // XDG_DATA_HOME moves the default data folder under the temporary one, which keeps the real
    // player's files out of the test. The single quotes are needed because the folder name
    // contains a blank.
    const test::program_result p = test::run_program(
        "env XDG_DATA_HOME='" + (dir.path() / "share").string() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
            std::string(ML_PROGRAM) + " " + assets + " --script " + script.string() + " --record '" + record.string() + "'",
        false);
    EXPECT_EQ(p.status, 2) << p.output;
    EXPECT_TRUE(has(p.output, "--record would overwrite the player's data")) << p.output;
    EXPECT_FALSE(std::filesystem::exists(record));
}

} // namespace ml

namespace ml {

TEST(writer_tools, a_recording_says_what_it_ran_against_and_a_replay_against_changed_scripts_says_so)
{
    const test::temp_dir dir;
    const std::filesystem::path chapters = dir.path() / "chapters";
    // The test edits a script later, so it works on a copy and leaves the assets alone.
    std::filesystem::copy(std::string(ML_ASSETS_DIR) + "/chapters", chapters);
    const std::string with_chapters = assets + " --chapters " + chapters.string();
    const std::filesystem::path in = dir.path() / "in.cmd";
    const std::filesystem::path rec = dir.path() / "session.rec";
    test::write_text(in, "tick 600\ntap 400 300\ntick 30\ntap button_newgame\ntick 4\ntap 400 300\ntick 7\nstate\n");
    const test::program_result played = test::run_program(with_chapters + " --headless --data-dir " +
                                                          (dir.path() / "first").string() + " --record " +
                                                          rec.string() + " < " + in.string());
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string file = test::read_text(rec);
    // These facts are written as # lines, which a script run skips as comments, while a replay
    // uses them to compare the scripts.
    EXPECT_TRUE(has(file, "\n# game 1.0.0\n# scripts " + std::filesystem::absolute(chapters).lexically_normal().string() +
                              "\n# script chapter_01.txt "))
        << file;
    EXPECT_TRUE(has(file, "\n# script chapter_orbisk.txt ")) << file;

    // Each replay gets a data folder of its own. A shell pipeline reports the status of its last
    // command, which is the program, so a refusal shows in status.
    const auto replay = [&](const std::string& folder, const std::string& extra) {
        return test::run_program("(cat " + rec.string() + "; echo state) | " + ML_PROGRAM + " " + with_chapters + extra +
                                     " --headless --data-dir " + (dir.path() / folder).string(),
                                 false);
    };
    EXPECT_EQ(last_line(replay("same", "").output), last_line(played.output)) << "the same scripts replay";

    // A writer changes chapter 1 and adds nothing else: the replay stops at once and says so.
    std::string one = test::read_text(chapters / "chapter_01.txt");
    // One more blank changes the file but not what it means. That is enough for the replay to
    // refuse, and it is also why the forced replay can end in the same state.
    one.replace(one.find("line "), 5, "line  ");
    test::write_text(chapters / "chapter_01.txt", one);
    const test::program_result refused = replay("changed", "");
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(has(refused.output, "this recording ran against other chapter scripts (chapter_01.txt has changed; "))
        << refused.output;
    EXPECT_TRUE(has(refused.output, "Give --force to replay it anyway")) << refused.output;
    EXPECT_FALSE(has(refused.output, "\"scene\"")) << "nothing ran: " << refused.output;

    const test::program_result forced = replay("forced", " --force");
    EXPECT_TRUE(has(forced.output, "(replaying anyway: --force)")) << forced.output;
    EXPECT_EQ(last_line(forced.output), last_line(played.output)) << "a change of blanks plays the same";
}

} // namespace ml

namespace ml {

TEST(writer_tools, warp_opens_a_line_with_the_store_a_way_to_it_leaves)
{
    // A line of chapter 2 after the harbour, by its line in the file.
    const std::string two = test::read_text(std::string(ML_SOURCE_DIR) + "/game/chapters/chapter_02.txt");
    const std::string text = "Don't look now, Sophia.";
    const std::size_t at = two.find(text);
    ASSERT_NE(at, std::string::npos);
    // Line numbers start at 1, so one is added to the count of newlines before the text. Working
    // the number out here keeps the test valid when lines are added above.
    const auto line = 1 + std::count(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    const auto warp = [&](const std::string& args) {
        return test::run_program("echo state | " + std::string(ML_PROGRAM) + " " + assets + " --chapters " ML_SOURCE_DIR
                                 "/game/chapters --headless " + args,
                                 false);
    };
    struct case_ {
        const char* choices;
        const char* chris_love;
    };
    // The same line is reached with a different store for a different way: chris_love is 1 when no
    // choice is given and -1 when option b is picked. A choice can be named by its label or given
    // bare.
    for (const case_& c : {case_{"", "\"chris_love\":1"}, case_{" --warp-choices harbour=b", "\"chris_love\":-1"},
                           case_{" --warp-choices b", "\"chris_love\":-1"}}) {
        const test::program_result r = warp("--warp chapter_02.txt:" + std::to_string(line) + c.choices);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(has(r.output, "\"scene\":\"myroom_chapter_02\"")) << r.output;
        EXPECT_TRUE(has(r.output, "\"dialogue\":\"" + text)) << r.output;
        EXPECT_TRUE(has(r.output, c.chris_love)) << c.choices << ": " << r.output;
        EXPECT_TRUE(has(r.output, "\"current_chapter\":2")) << r.output;
    }
    // By label, at a choice: the question is up and its buttons stand.
    const test::program_result choice = warp("--warp chapter_02.txt@harbour");
    EXPECT_TRUE(has(choice.output, "\"dialogue\":\"The beam comes round again.")) << choice.output;
    EXPECT_TRUE(has(choice.output, "{\"kind\":\"button_choice_b\"")) << choice.output;

    const test::program_result unknown = warp("--warp chapter_02.txt@harbor");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(has(unknown.output, "--warp: chapter_02.txt has no label @harbor; did you mean 'harbour'?"))
        << unknown.output;
    EXPECT_TRUE(has(warp("--warp chapter_2.txt:3").output, "no chapter script chapter_2.txt; did you mean 'chapter_02.txt'?"));
    EXPECT_TRUE(has(warp("--warp chapter_02.txt:x").output, "--warp takes a line number from 1"));
}

} // namespace ml
