/*
 * Checks the Graphviz text drawn for the story maps, one page for a chapter and one for the whole
 * game. Small scripts written here go through the real parser with a small catalog, and the
 * resulting scripts go to the map functions. The tests then search the output for fragments, so
 * layout and styling outside those fragments can change freely.
 */
#include "game/chapters/story_map.hpp"

#include "game/chapters/chapter_loader.hpp"
#include "game/runtime/asset_catalog.hpp"

#include <gtest/gtest.h>

namespace ml {

namespace {

// Holds the two tracks and two backdrops that the scripts below name; extend it when a script here
// uses another.
asset_catalog small_catalog()
{
    asset_catalog a;
    for (const char* s : {"bgm_calm_night", "bgm_rapbeat"}) {
        a.add_sound({s, std::string(s) + ".ogg"});
    }
    for (const char* s : {"bg_4", "bg_5"}) {
        a.add_sprite({s, 0, 0, {"x.svg"}, 800, 600, std::nullopt});
    }
    return a;
}

// The head gives the chapter, scene, number and next lines, and this adds the label, title and
// music that both scripts share. A parse error is recorded without stopping the test, which goes
// on with an empty script if none came back, so read the first failure before the later ones.
chapter_script parsed(const std::string& head, const std::string& frames)
{
    chapter_load r = parse_chapter(head + "\nlabel \"Chapter 02\"\ntitle \" Dear <Chris> & co\"\nmusic bgm_calm_night\n" +
                                       frames,
                                   "game/chapters/chapter_02.txt", small_catalog());
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
    return r.script.value_or(chapter_script{});
}

const std::string two_head = "chapter chapter_02\nscene myroom_chapter_02\nnumber 2\nnext myroom_chapter_03";

// Frame 2 is the only choice, and both variants depend on it: frame 4 follows its reply directly,
// while frame 6 comes after the shared frame 5 and so has to fork anew. Option b has no effect and
// no note, to show how an empty option is drawn. The expected fragments quote these texts, so
// change both together.
const std::string two_frames = R"(
0  line    story  bg 4  "The desk.#Midnight."
1  line    Chris  bg 5  music bgm_rapbeat loop  "A very long line that goes on and on past what one row of the map can hold, so it is cut at a blank"
2  choice  story  "Kiss him?"
     a "Kiss"    chris_love +1  note "Chris love +1"
     b "Reject"
3  reply   story
     a  "You kiss."
     b  "You step back."
4  variant
     a  Chris   "Again?"
     b  story   "He nods."
5  line    story  "They rejoin here."
6  variant
     a  story   "Later, a smile."
     b  story   bg 4  "Later, a shrug."
7  line    Chris
     if chris_love >= 1 and dating == "Single"  "You came back, {name}."
     else                                        "Hello."
8  end
9  exit
)";

bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

} // namespace

TEST(story_map, a_chapter_page_shows_its_frames_changes_choices_branches_and_echoes)
{
    const std::string dot = chapter_map_dot(parsed(two_head, two_frames));
    const struct {
        const char* piece;
        const char* why;
    } expected[] = {
        {"digraph \"chapter_02\"", "one graph a chapter"},
        {"URL=\"game.svg\"", "a link back to the whole game's page"},
        {"Chapter 02 · Dear &lt;Chris&gt; &amp; co", "the title card's texts, escaped"},
        {"chapter_02.txt: chapter_02 in myroom_chapter_02, opening music bgm_calm_night (loop)", "where it lives"},
        {"The desk. / Midnight.", "a line break of the box shown as a slash"},
        {"<B>backdrop 5</B>", "a backdrop change"},
        {"<B>music bgm_rapbeat (loop)</B>", "a music change"},
        {"past what one row of the map can hold, so it is …", "a long line cut at a blank"},
        {"<B>choice</B>&#160;<B>story</B>&#160;Kiss him?", "the choice with its speaker"},
        {"a  “Kiss”", "each option's label"},
        {"chris_love +1", "an option's effect"},
        {"note “Chris love +1”", "an option's notification"},
        {"<I>no effect</I>", "an option that changes nothing says so"},
        {"You step back.", "the reply each option leads to"},
        {"He nods.", "the branch path's variant, under its option"},
        {"after b  “Reject”</B> (frame 2)", "a later variant forks on the latest choice"},
        {"<B>echo</B>", "an echo line"},
        {"if chris_love &gt;= 1 and dating == &quot;Single&quot;", "each echo case's condition"},
        {"You came back, {name}.", "the echo's text, with the name marker"},
        {"<I>else</I>", "the echo's default"},
        {"<B>exit</B>&#160;to myroom_chapter_03", "where the exit goes"},
    };
    // A missing fragment does not stop the loop, so one run lists them all, each with its reason
    // and the whole graph.
    for (const auto& e : expected) {
        EXPECT_TRUE(has(dot, e.piece)) << e.why << ": " << e.piece << "\n" << dot;
    }
    // The reply and the variant right after it share the option's node; the later variant forks again.
    const std::size_t kiss = dot.find("a  “Kiss”");
    // "Again?" is option a's text in frame 4. Found between the labels of a and b, it must be
    // drawn with a rather than after both options. Were it missing, find would give npos, the
    // largest value, and the second comparison below would fail.
    const std::size_t again = dot.find("Again?");
    const std::size_t reject = dot.find("b  “Reject”");
    EXPECT_LT(kiss, again);
    EXPECT_LT(again, reject);
}

TEST(story_map, the_game_page_links_every_chapter_and_sets_the_optional_one_aside)
{
    const chapter_script two = parsed(two_head, two_frames);
    // A chapter without a number, whose exit leads back to the main menu.
    const chapter_script arcade =
        parsed("chapter chapter_orbisk\nscene myroom_chapter_orbisk\nnumber none\nnext myroom_mainmenu",
               "0 line story bg 4 \"Chips.\"\n1 end\n2 exit\n");
    // The arcade chapter goes in first on purpose of the check: the new game edge must still lead
    // to chapter_02, and the arcade's own edges must be dashed. No script given here has the scene
    // myroom_chapter_03, so that exit needs a node of its own.
    const std::string dot = game_map_dot({arcade, two});
    // The option fragments span two table cells, which ties each effect to its own label: +1
    // beside Kiss, "nothing" beside Reject. The echo fragment lists the two fields that frame 7's
    // condition reads.
    for (const char* piece : {
             "chapter_02 [label=",
             "URL=\"chapter_02.svg\"",
             "URL=\"chapter_orbisk.svg\"",
             "frame 2: Kiss him?",
             ">“Kiss”</TD><TD ALIGN=\"LEFT\" BGCOLOR=\"#fff7df\">chris_love +1<",
             ">“Reject”</TD><TD ALIGN=\"LEFT\" BGCOLOR=\"#fff7df\"><I>nothing</I><",
             "echoes answer chris_love, dating",
             "myroom_mainmenu -> chapter_02 [label=\" new game\"]",
             "chapter_02 -> myroom_chapter_03",
             "\"myroom_chapter_03\" [label=<<B>myroom_chapter_03</B>>",
             "myroom_mainmenu -> chapter_orbisk [style=dashed",
             "chapter_orbisk -> myroom_mainmenu [style=dashed",
         }) {
        EXPECT_TRUE(has(dot, piece)) << piece << "\n" << dot;
    }
}

} // namespace ml
