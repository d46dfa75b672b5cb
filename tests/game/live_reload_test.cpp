/*
 * Edits chapter scripts on disk while a session is playing, calls reload_chapters and checks that
 * the game carries on in the same place. A reload either takes the new scripts and shows the
 * current line again, or returns its errors and leaves the old scripts in use. Frames may move
 * when lines are added or removed, so the last tests check how the current frame is found again,
 * first through a whole session and then directly through frame_after_edit. Edits are made in a
 * temporary copy, so the game's own scripts stay as they are.
 */
#include "game/live_reload.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// Has to match the text in chapter_02.txt to the letter, quotes included, because the tests search
// for it there.
const std::string old_line = "\"Every other seat is taken, and I've bought two hot chocolates by mistake. That's either "
                             "fate or bad maths. May I?\"";

// The game's own chapter scripts in a folder of the test's, read from there.
struct editable_game {
    // Must stay the first member: chapters is built from its path, and members are initialised in
    // the order they are declared.
    test::temp_dir dir;
    std::filesystem::path chapters = dir.path() / "chapters";
    std::unique_ptr<game_content> content;

    editable_game()
    {
        std::filesystem::copy(std::string(ML_ASSETS_DIR) + "/chapters", chapters);
        // Assets come from the real folder; the chapters alone are read from the copy, which is
        // why editing the copy is enough.
        content = game_content::load(ML_ASSETS_DIR, chapters);
        EXPECT_TRUE(content->errors.empty());
    }
    std::filesystem::path two() const { return chapters / "chapter_02.txt"; }
    // A session of this game at chapter 2's frame 4, Chris's line of frame 3 on screen.
    std::unique_ptr<test::game_session> at_chris_line() const
    {
        auto play = std::make_unique<test::game_session>(*content);
        play->enter("myroom_chapter_02");
        // The first tap shows frame 0, so the fourth shows frame 3 and leaves current_frame at 4,
        // the frame that the next tap will run.
        for (int i = 0; i < 4; ++i) {
            play->tap_anywhere();
        }
        return play;
    }
    // Replaces the first match only. The assertion leaves just this helper when the text is
    // missing; the calling test goes on with the file unchanged.
    void replace_in_two(const std::string& from, const std::string& to) const
    {
        std::string text = test::read_text(two());
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        test::write_text(two(), text.replace(at, from.size(), to));
    }
};

} // namespace

TEST(live_reload, takes_mended_scripts_and_keeps_scene_frame_and_store)
{
    editable_game g;
    const auto session = g.at_chris_line();
    test::game_session& play = *session;
    play.s().chris_love = 5;
    ASSERT_EQ(play.s().current_frame, 4);
    ASSERT_EQ(play.chapter()->character, "Chris");

    // Frame 3 is on screen: its new text shows at once, nothing else moves.
    g.replace_in_two(old_line, "\"Two hot chocolates, {name}, and one free chair.\"");
    // Ticks and sounds are counted before the reload, so the checks below can tell that showing
    // the line again neither advanced the game nor played anything.
    const long ticks = play.w().ticks();
    const std::size_t heard = play.all_heard().size();
    EXPECT_TRUE(reload_chapters(*g.content, play.w()).empty());
    EXPECT_EQ(play.w().scene(), "myroom_chapter_02");
    EXPECT_EQ(play.s().current_frame, 4);
    EXPECT_EQ(play.s().chris_love, 5);
    EXPECT_EQ(play.w().ticks(), ticks);
    // The {name} mark in the new text must be filled in on a reload too, here with "Player".
    EXPECT_EQ(play.chapter()->dialogue, "Two hot chocolates, Player, and one free chair.");
    EXPECT_EQ(play.chapter()->character, "Chris");
    EXPECT_EQ(play.all_heard().size(), heard) << "showing the line again plays nothing";

    // The next frames come from the new script too.
    g.replace_in_two("\"You may sit. I'm not sure about fate.\"", "\"Sit, then.\"");
    EXPECT_TRUE(reload_chapters(*g.content, play.w()).empty());
    play.tap_anywhere();
    EXPECT_EQ(play.chapter()->dialogue, "Sit, then.");
}

TEST(live_reload, refuses_a_broken_script_with_its_errors_and_plays_on_with_the_old_one)
{
    editable_game g;
    const auto session = g.at_chris_line();
    test::game_session& play = *session;
    const std::string shown = play.chapter()->dialogue;
    g.replace_in_two("line    player         \"You may sit", "line    Jakob          \"You may sit");
    g.replace_in_two(old_line, "\"Unclosed");
    const std::vector<std::string> errors = reload_chapters(*g.content, play.w());
    const std::string file = g.two().string();
    const std::vector<std::string> want = {
        file + ":15: text not closed with a double quote",
        file + ":16: unknown speaker 'Jakob' (story, player, a cast name, or one declared with uncast); did you mean "
               "'Jacob'?",
    };
    EXPECT_EQ(errors, want);
    EXPECT_EQ(play.chapter()->dialogue, shown);
    EXPECT_EQ(play.s().current_frame, 4);
    play.tap_anywhere();
    EXPECT_EQ(play.chapter()->dialogue, "You may sit. I'm not sure about fate.") << "the old script plays on";
}

TEST(live_reload, the_running_game_keeps_its_set_of_chapters)
{
    const struct {
        // The expected error is only the end of the message or a part of it, as the path before it
        // depends on the temporary folder.
        const char* what;
        void (*change)(const editable_game&);
        const char* error;
    } cases[] = {
        {"a chapter removed", [](const editable_game& g) { std::filesystem::remove(g.chapters / "chapter_05.txt"); },
         "chapter_05.txt: chapter_05 is gone: the running game needs it"},
        {"a chapter added",
         [](const editable_game& g) {
             std::string text = test::read_text(g.two());
             // 19 is the length of "chapter  chapter_02" with its two spaces, so just the declared
             // name changes and the rest stays a copy of chapter 2.
             text.replace(text.find("chapter  chapter_02"), 19, "chapter  chapter_11");
             test::write_text(g.chapters / "chapter_11.txt", text);
         },
         "chapter_11.txt: chapter_11 is a new chapter: restart the game to add it"},
        {"a next scene that is not there",
         [](const editable_game& g) { g.replace_in_two("next     myroom_chapter_03", "next     myroom_nowhere"); },
         "chapter_02.txt:4: next scene myroom_nowhere does not exist"},
    };
    for (const auto& c : cases) {
        // Each case needs its own folder and session, because its change stays on disk.
        editable_game g;
        test::game_session play(*g.content);
        play.enter("myroom_chapter_02");
        c.change(g);
        const std::vector<std::string> errors = reload_chapters(*g.content, play.w());
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
        // Neither a removed nor an added file may change the set in memory: it holds 11 scripts
        // before and after.
        EXPECT_EQ(g.content->chapters.scripts.size(), 11u) << c.what;
    }
}

} // namespace ml

namespace ml {

// The writer's edit under the running game: four frames added above the line
// on screen, and the game stays on that line, by its text, under its new number.
TEST(live_reload, keeps_the_line_on_screen_when_frames_are_added_above_it)
{
    editable_game g;
    test::game_session play(*g.content);
    play.enter("myroom_chapter_02");
    for (int i = 0; i < 21; ++i) {
        play.tap_anywhere();
    }
    ASSERT_EQ(play.s().current_frame, 21);
    const std::string on_screen = play.chapter()->dialogue;
    // Taken from the old script before the edit. The line after the one on screen must still come
    // next once its frame number has changed.
    const std::string next_line = [&] {
        const frame_entry* e = play.chapter()->script().tap_at(21);
        return e->line.text.render(play.s().player_name);
    }();
    const int line_14 = play.chapter()->script().line_of_frame(14);
    std::string text = test::read_text(g.two());
    std::size_t at = 0;
    for (int n = 1; n < line_14; ++n) {
        at = text.find('\n', at) + 1;
    }
    // Four frames go in before frame 14, above the line on screen, so current_frame has to move
    // from 21 to 25.
    text.insert(at, "line    Chris          \"You're staring at the stage.\"\n"
                    "line    player         \"I'm listening. There's a difference.\"\n"
                    "line    story          \"Isaac finishes. Nobody claps, and then everybody does.\"\n"
                    "line    Chris          \"Same time next Thursday?\"\n");
    test::write_text(g.two(), text);
    EXPECT_TRUE(reload_chapters(*g.content, play.w()).empty());
    EXPECT_EQ(play.s().current_frame, 25) << "the same line, four frames on";
    EXPECT_EQ(play.chapter()->dialogue, on_screen);
    play.tap_anywhere();
    EXPECT_EQ(play.chapter()->dialogue, next_line) << "and the story goes on from it";

    // At the choice, the question stays up under its label, buttons and all.
    while (play.s().current_frame < 27) {
        play.tap_anywhere();
    }
    play.tap_anywhere();
    // The choice must really be waiting before the next edit, or the reload would be tested on an
    // ordinary line.
    ASSERT_EQ(play.chapter()->waits(play.w()), step_answer::wait_choice);
    const std::string question = play.chapter()->dialogue;
    // The position is still that of the first added line, because nothing before it has changed.
    // With one frame fewer above it, the question moves down to 26.
    text.erase(at, text.find('\n', at) + 1 - at); // one of the four taken out again
    test::write_text(g.two(), text);
    EXPECT_TRUE(reload_chapters(*g.content, play.w()).empty());
    EXPECT_EQ(play.s().current_frame, 26);
    EXPECT_EQ(play.chapter()->waits(play.w()), step_answer::wait_choice);
    EXPECT_EQ(play.chapter()->dialogue, question);
    // The choice must still work after the reload. The replies count from zero, so button b gets
    // index 1, looked up at frame 27, one past the waiting question.
    play.tap("button_choice_b");
    play.tick(10);
    EXPECT_EQ(play.chapter()->dialogue, play.chapter()->script().reply_at(27)->texts[1].render(""));
}

TEST(live_reload, finds_the_line_after_an_edit_by_label_text_or_the_last_unchanged_line)
{
    const asset_catalog& assets = test::real_content().assets;
    const std::string head = "chapter chapter_02\nscene myroom_chapter_02\nnumber 2\nnext myroom_chapter_03\n"
                             "label \"L\"\ntitle \"T\"\nmusic bgm_calm_night\n";
    // Wraps a few frames in the smallest header the tests need. A parse error is recorded as a
    // failure, and an empty script is then returned so that the remaining cases can run.
    const auto script = [&](const std::string& frames) {
        chapter_load r = parse_chapter(head + frames + "end\nexit\n", "t.txt", assets);
        EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
        return r.script.value_or(chapter_script{});
    };
    // Frames count from 0, so A to D are 0 to 3 and frame 2 in the cases below is C.
    const chapter_script before = script("line story \"A\"\nline story \"B\"\nline story \"C\"\nline story \"D\"\n");
    struct case_ {
        const char* what;
        std::string after;
        int frame;
        int expected;
    };
    // With C removed, the answer falls back to B at 1. With B and C both rewritten, A and D are
    // unchanged and two lines still stand between them, so the answer stays 2. With C present
    // twice, the copy at 3 is taken because it follows A and B as before, not the one at 0.
    const case_ cases[] = {
        {"unchanged", "line story \"A\"\nline story \"B\"\nline story \"C\"\nline story \"D\"\n", 2, 2},
        {"two frames added above", "line story \"A\"\nline story \"x\"\nline story \"y\"\nline story \"B\"\n"
                                   "line story \"C\"\nline story \"D\"\n", 2, 4},
        {"a frame removed above", "line story \"B\"\nline story \"C\"\nline story \"D\"\n", 2, 1},
        {"the line itself edited", "line story \"A\"\nline story \"B\"\nline story \"C, mended\"\nline story \"D\"\n",
         2, 2},
        {"the line itself removed: the last unchanged line before it",
         "line story \"A\"\nline story \"B\"\nline story \"D\"\n", 2, 1},
        {"the line and the one before rewritten", "line story \"A\"\nline story \"b\"\nline story \"c\"\n"
                                                  "line story \"D\"\n", 2, 2},
        {"the same text twice: the one in order", "line story \"C\"\nline story \"A\"\nline story \"B\"\n"
                                                  "line story \"C\"\nline story \"D\"\n", 2, 3},
    };
    for (const case_& c : cases) {
        EXPECT_EQ(frame_after_edit(before, script(c.after), c.frame), c.expected) << c.what;
    }
    // A label wins over everything: the writer rewrote the line and moved it.
    const chapter_script labelled = script("line story \"A\"\n@here line story \"B\"\nline story \"C\"\n");
    // The labelled line was frame 1 and is now frame 0 with different text. Neither its text nor
    // its place would lead there, so the label has to decide.
    EXPECT_EQ(frame_after_edit(labelled, script("@here line story \"B, moved\"\nline story \"A\"\nline story \"C\"\n"), 1),
              0);
}

} // namespace ml
