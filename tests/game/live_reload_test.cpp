#include "game/live_reload.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

const std::string old_line = "\"Every other seat is taken, and I've bought two hot chocolates by mistake. That's either "
                             "fate or bad maths. May I?\"";

// The game's own chapter scripts in a folder of the test's, read from there.
struct editable_game {
    test::temp_dir dir;
    std::filesystem::path chapters = dir.path() / "chapters";
    std::unique_ptr<game_content> content;

    editable_game()
    {
        std::filesystem::copy(std::string(ML_ASSETS_DIR) + "/chapters", chapters);
        content = game_content::load(ML_ASSETS_DIR, chapters);
        EXPECT_TRUE(content->errors.empty());
    }
    std::filesystem::path two() const { return chapters / "chapter_02.txt"; }
    // A session of this game at chapter 2's frame 4, Chris's line of frame 3 on screen.
    std::unique_ptr<test::game_session> at_chris_line() const
    {
        auto play = std::make_unique<test::game_session>(*content);
        play->enter("myroom_chapter_02");
        for (int i = 0; i < 4; ++i) {
            play->tap_anywhere();
        }
        return play;
    }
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
    const long ticks = play.w().ticks();
    const std::size_t heard = play.all_heard().size();
    EXPECT_TRUE(reload_chapters(*g.content, play.w()).empty());
    EXPECT_EQ(play.w().scene(), "myroom_chapter_02");
    EXPECT_EQ(play.s().current_frame, 4);
    EXPECT_EQ(play.s().chris_love, 5);
    EXPECT_EQ(play.w().ticks(), ticks);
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
        const char* what;
        void (*change)(const editable_game&);
        const char* error;
    } cases[] = {
        {"a chapter removed", [](const editable_game& g) { std::filesystem::remove(g.chapters / "chapter_05.txt"); },
         "chapter_05.txt: chapter_05 is gone: the running game needs it"},
        {"a chapter added",
         [](const editable_game& g) {
             std::string text = test::read_text(g.two());
             text.replace(text.find("chapter  chapter_02"), 19, "chapter  chapter_11");
             test::write_text(g.chapters / "chapter_11.txt", text);
         },
         "chapter_11.txt: chapter_11 is a new chapter: restart the game to add it"},
        {"a next scene that is not there",
         [](const editable_game& g) { g.replace_in_two("next     myroom_chapter_03", "next     myroom_nowhere"); },
         "chapter_02.txt:4: next scene myroom_nowhere does not exist"},
    };
    for (const auto& c : cases) {
        editable_game g;
        test::game_session play(*g.content);
        play.enter("myroom_chapter_02");
        c.change(g);
        const std::vector<std::string> errors = reload_chapters(*g.content, play.w());
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_EQ(g.content->chapters.scripts.size(), 11u) << c.what;
    }
}

} // namespace ml
