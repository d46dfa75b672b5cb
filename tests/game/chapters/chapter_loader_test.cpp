/*
 * Feeds chapter scripts written as strings to parse_chapter and checks the script, errors and
 * warnings it returns. The good scripts are read back entry by entry through the lookups by frame
 * and by label. The broken ones are pinned by message and often by line number; expect_refused
 * looks for one piece of text among the errors, while the tests that compare the whole list also
 * prove that a mistake brings no follow-on errors. The expected names and line numbers depend on
 * the small catalogue and the common header defined first.
 */
#include "game/chapters/chapter_loader.hpp"

#include "game/runtime/asset_catalog.hpp"
#include "game/story/echo.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ml {

namespace {

// Holds just the sounds and backdrops the good scripts use: bg 4 in a script stands for the sprite
// bg_4. bg 9 and bgm_nope are absent here, which is what makes them errors.
asset_catalog small_catalog()
{
    asset_catalog a;
    for (const char* s : {"bgm_calm_night", "bgm_drama"}) {
        a.add_sound({s, std::string(s) + ".ogg"});
    }
    for (const char* s : {"bg_4", "bg_14"}) {
        a.add_sprite({s, 0, 0, {"x.svg"}, 800, 600, std::nullopt});
    }
    return a;
}

const std::string header = "chapter chapter_02\nscene myroom_chapter_02\nnumber 2\nnext myroom_chapter_03\n"
                           "label \"Chapter 02\"\ntitle \" Dear Chris\"\nmusic bgm_calm_night\n";

// The script is refused, and one of its errors says `message`.
void expect_refused(const std::string& text, const std::string& message)
{
    const chapter_load r = parse_chapter(text, "t.txt", small_catalog());
    EXPECT_FALSE(r.script.has_value()) << text;
    // The message may be part of an error and may sit in whichever error holds it, so other errors
    // beside it do not fail the check.
    const bool found = std::any_of(r.errors.begin(), r.errors.end(),
                                   [&](const std::string& e) { return e.find(message) != std::string::npos; });
    EXPECT_TRUE(found) << "expected \"" << message << "\" for:\n"
                       << text << "got: " << (r.errors.empty() ? "no error" : r.errors.front());
}

} // namespace

TEST(chapter_loader, reads_every_entry_kind)
{
    const std::string text = header + R"(
0   line    story   bg 4                       "Night.#Still night."
1   looks   story   "Choose your look."
2   name    story   "Hello, {name}!"
3   choice  story   "Well?"
      a  "Kiss"    chris_love +1   note "Chris love +1"
      b  "Reject"  chris_love -1  chris_friend +0.5
4   reply   player
      a  "Yes."
      b  "No."
5   variant
      a  story  music bgm_drama once  "A"
      b  Chris  bg 14  "B, {name}."
6   end
7   exit
)";
    const chapter_load r = parse_chapter(text, "c.txt", small_catalog());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list. Stopping here also keeps the next line from reading a script that is not there.
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const chapter_script& s = *r.script;
    EXPECT_EQ(s.chapter_title, " Dear Chris");
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.end_frame, 6);
    EXPECT_EQ(s.exit_frame, 7);
    EXPECT_EQ(s.tap_at(0)->line.backdrop, 4);
    // The # reaches the rendered text unchanged.
    EXPECT_EQ(s.tap_at(0)->line.text.render("x"), "Night.#Still night.");
    EXPECT_EQ(s.tap_at(2)->type, frame_entry::kind::name_prompt);
    EXPECT_EQ(s.tap_at(2)->line.text.render("Zoë"), "Hello, Zoë!");
    const choice_point& cp = *s.choice_at(3);
    ASSERT_EQ(cp.options.size(), 2u);
    EXPECT_EQ(cp.options[0].notification, "Chris love +1");
    EXPECT_FALSE(cp.options[1].notification.has_value());
    ASSERT_EQ(cp.options[1].effects.size(), 2u);
    // 0.5 has an exact binary form, so comparing for equality works here.
    EXPECT_EQ(cp.options[1].effects[1].amount, 0.5);
    EXPECT_EQ(s.tap_at(4), nullptr) << "a reply frame has no tap entry";
    EXPECT_EQ(s.reply_at(4)->speaker, "player");
    const frame_entry& v = *s.tap_at(5);
    ASSERT_EQ(v.variants.size(), 2u);
    // The word once in the script reads as loop being false.
    EXPECT_FALSE(v.variants[0].music->loop);
    EXPECT_EQ(v.variants[1].speaker, "Chris");
}

TEST(chapter_loader, reports_a_missing_frame_an_unknown_speaker_and_an_unknown_sound_with_their_lines)
{
    const std::string text = header +          // lines 1-7
                             "0 line story \"a\"\n"      // 8
                             "1 line Bob \"b\"\n"        // 9: unknown speaker
                             "3 line story \"c\"\n"      // 10: frame 2 missing
                             "4 line story music bgm_nope loop \"d\"\n" // 11: unknown sound
                             "5 end\n6 exit\n";
    const chapter_load r = parse_chapter(text, "bad.txt", small_catalog());
    EXPECT_FALSE(r.script.has_value());
    const std::vector<std::string> expected{
        "bad.txt:9: unknown speaker 'Bob' (story, player, a cast name, or one declared with uncast)",
        "bad.txt:10: frame 2 missing",
        "bad.txt:11: unknown sound 'bgm_nope'",
    };
    EXPECT_EQ(r.errors, expected);
}

TEST(chapter_loader, refuses_scripts_that_break_a_rule)
{
    struct bad_case {
        const char* frames;
        const char* message;
    };
    const bad_case cases[] = {
        {"0 line story \"a\"\n0 line story \"b\"\n1 end\n2 exit\n", "frame 0 repeated or out of order"},
        {"0 line story bg 9 \"a\"\n1 end\n2 exit\n", "unknown backdrop 9"},
        {"0 choice story \"q\"\n  a \"A\" luck +1\n  b \"B\"\n1 reply story\n  a \"x\"\n  b \"y\"\n2 end\n3 exit\n",
         "unknown number field 'luck'"},
        {"0 choice story \"q\"\n  a \"A\" player_name +1\n  b \"B\"\n1 reply story\n  a \"x\"\n  b \"y\"\n2 end\n3 exit\n",
         "unknown number field 'player_name'"},
        {"0 choice story \"q\"\n  a \"A\"\n  b \"B\"\n1 line story \"x\"\n2 end\n3 exit\n",
         "the frame after a choice must be its reply"},
        {"0 line story \"a\"\n1 reply story\n  a \"x\"\n2 end\n3 exit\n", "a reply must come right after its choice"},
        {"0 choice story \"q\"\n  a \"A\"\n  b \"B\"\n1 reply story\n  a \"x\"\n2 end\n3 exit\n",
         "the reply has 1 texts for 2 options"},
        {"0 choice story \"q\"\n  a \"A\"\n  b \"B\"\n1 reply story\n  a \"x\"\n  b \"y\"\n"
         "2 variant\n  a story \"1\"\n  b story \"2\"\n  c story \"3\"\n3 end\n4 exit\n",
         "the variant has 3 lines for 2 options of the choice at frame 0"},
        {"0 variant\n  a story \"1\"\n1 end\n2 exit\n", "a variant needs a choice before it"},
        {"0 choice story \"q\"\n  a \"A\"\n1 reply story\n  a \"x\"\n2 end\n3 exit\n",
         "a choice needs two or three options"},
        {"0 choice story \"q\"\n  b \"A\"\n  a \"B\"\n1 reply story\n  a \"x\"\n  b \"y\"\n2 end\n3 exit\n",
         "option b out of order (expected a)"},
        {"0 line story \"a\"\n1 exit\n2 end\n", "frame after the exit frame"},
        {"0 line story \"a\"\n1 end\n", "no exit frame"},
        {"0 line story \"unclosed\n1 end\n2 exit\n", "text not closed with a double quote"},
        {"0 shout story \"a\"\n1 end\n2 exit\n", "unknown entry kind 'shout'"},
        {"0 line story \"a\" \"b\"\n1 end\n2 exit\n", "nothing may follow the text"},
        {"0 choice story \"q\"\n  a \"A\" chris_love 1\n  b \"B\"\n1 reply story\n  a \"x\"\n  b \"y\"\n2 end\n3 exit\n",
         "the amount of chris_love must be signed, like +1 or -1"},
        // Numbers out of range are refused before they are converted.
        {"0 line story bg 1e10 \"a\"\n1 end\n2 exit\n", "t.txt:8: bg takes a whole number from 0 to 9999"},
        {"0 line story bg -1 \"a\"\n1 end\n2 exit\n", "t.txt:8: bg takes a whole number from 0 to 9999"},
        {"1e10 line story \"a\"\n1 end\n2 exit\n", "t.txt:8: a frame number runs from 0 to 100000"},
        {"0 line story \"a\"\n2147483647 end\n2147483648 exit\n", "t.txt:9: a frame number runs from 0 to 100000"},
    };
    for (const bad_case& c : cases) {
        expect_refused(header + c.frames, c.message);
    }
}

TEST(chapter_loader, reads_an_echo_line_with_its_cases_in_order_and_its_default)
{
    const std::string text = header + R"(
0   line    Chris   bg 4  music bgm_drama once
      if chris_love >= 1                          "You came back."
      if isaac_friend<0 and dating == "Single"    "Just us, {name}."
      else                                        "Hello."
1   end
2   exit
)";
    const chapter_load r = parse_chapter(text, "c.txt", small_catalog());
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const story_line& l = r.script->tap_at(0)->line;
    EXPECT_EQ(r.script->tap_at(0)->type, frame_entry::kind::line);
    EXPECT_EQ(l.speaker, "Chris");
    EXPECT_EQ(l.backdrop, 4);
    EXPECT_EQ(l.music->track, "bgm_drama");
    // Without a store to test, the line's own text is the else text, and the cases stand apart in
    // echoes.
    EXPECT_EQ(l.text.render("x"), "Hello.");
    ASSERT_EQ(l.echoes.size(), 2u);
    EXPECT_EQ(l.echoes[0].source_line, 10);
    // describe writes a condition in one form whatever the spacing in the script: isaac_friend<0
    // comes back as isaac_friend < 0.
    EXPECT_EQ(describe(l.echoes[0]), "chris_love >= 1");
    EXPECT_EQ(describe(l.echoes[1]), "isaac_friend < 0 and dating == \"Single\"");
    EXPECT_EQ(l.echoes[1].text.render("Zoë"), "Just us, Zoë.");
}

TEST(chapter_loader, refuses_an_echo_it_cannot_read_with_the_line_of_the_fault)
{
    struct bad_case {
        const char* echo;
        const char* message;
    };
    const bad_case cases[] = {
        {"  if luck >= 1 \"a\"\n  else \"b\"\n", "t.txt:9: unknown field 'luck' in the condition"},
        {"  if chris_love => 1 \"a\"\n  else \"b\"\n", "t.txt:9: cannot read the condition: '=>' is not a comparison"},
        {"  if chris_love >= \"a\"\n  else \"b\"\n", "t.txt:9: cannot read the condition: each test is a field"},
        {"  if chris_love >= many \"a\"\n  else \"b\"\n", "t.txt:9: cannot read the condition: chris_love is a number"},
        {"  if dating == Single \"a\"\n  else \"b\"\n", "t.txt:9: cannot read the condition: dating is a text"},
        {"  if dating < \"S\" \"a\"\n  else \"b\"\n", "t.txt:9: cannot read the condition: a text compares only"},
        {"  if chris_love >= 1 or isaac_love > 0 \"a\"\n  else \"b\"\n",
         "t.txt:9: cannot read the condition: expected 'and' or the text, not 'or'"},
        {"  if chris_love >= 1 \"a\"\n", "t.txt:8: the echo has no else line"},
        {"", "t.txt:8: a line without a text is an echo"},
        {"  else \"b\"\n", "t.txt:9: an echo needs an if line before its else"},
        {"  if chris_love >= 1 \"a\"\n  else \"b\"\n  if chris_love < 0 \"c\"\n",
         "t.txt:11: nothing may follow the else line of an echo"},
        {"  when chris_love >= 1 \"a\"\n  else \"b\"\n", "t.txt:9: an echo line starts with if or else"},
        {"  if \"a\"\n  else \"b\"\n", "t.txt:9: if takes a condition before the text"},
        {"  if chris_love >= 1\n  else \"b\"\n", "t.txt:9: an echo line ends with its text in quotes"},
    };
    for (const bad_case& c : cases) {
        expect_refused(header + "0 line story\n" + c.echo + "1 end\n2 exit\n", c.message);
    }
    // Echo lines belong under a line without a text, nowhere else.
    const chapter_load r = parse_chapter(header + "0 line story \"a\"\n  if chris_love >= 1 \"b\"\n1 end\n2 exit\n",
                                         "t.txt", small_catalog());
    ASSERT_FALSE(r.errors.empty());
    EXPECT_TRUE(r.errors.front().starts_with("t.txt:9: an option line belongs under")) << r.errors.front();
}

TEST(chapter_loader, a_speaker_outside_the_cast_needs_declaring)
{
    // Story with a capital is not the built-in speaker story, because names are matched with their
    // case. The uncast line belongs to the header, so it is put before the first frame.
    const std::string frames = "0 line Story \"a\"\n1 end\n2 exit\n";
    EXPECT_FALSE(parse_chapter(header + frames, "t.txt", small_catalog()).script.has_value());
    const chapter_load r = parse_chapter(header + "uncast Story\n" + frames, "t.txt", small_catalog());
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
}

} // namespace ml

namespace ml {

TEST(chapter_loader, refuses_a_chapter_number_out_of_range)
{
    // Too large for a 32-bit int, negative, fractional, and 20 digits, beyond 64 bits. Each must
    // give the message, not a converted or cut number.
    for (const char* number : {"1e10", "-1", "2.5", "99999999999999999999"}) {
        std::string text = header;
        text.replace(text.find("number 2"), 8, std::string("number ") + number);
        const chapter_load r = parse_chapter(text + "0 line story \"a\"\n1 end\n2 exit\n", "t.txt", small_catalog());
        EXPECT_FALSE(r.script.has_value()) << number;
        ASSERT_FALSE(r.errors.empty()) << number;
        EXPECT_EQ(r.errors.front(), "t.txt:3: number takes a whole number from 0 to 9999, or none") << number;
    }
}

} // namespace ml

namespace ml {

// A new chapter as a writer would start it: no frame numbers, labels, and an
// echo that names the choice it answers.
TEST(chapter_loader, numbers_frames_by_their_order_and_names_them_by_label)
{
    // Counted in order: 0 the night line, 1 the choice, 2 its reply, 3 the line labelled after, 4
    // the echo, 5 the numbered line, 6 end, 7 exit. The written 5 is accepted because it equals
    // the count at that point. A label may stand alone above its frame or open the frame's own
    // line, and neither form takes up a number.
    const std::string text = header + R"(
line    story   bg 4   "Night."
@harbour
choice  story   "Well?"
    a  "Kiss"     chris_love +1
    b  "Reject"   chris_love -1
reply   story
    a  "Yes."
    b  "No."
@after line story "Then."
line    Chris
    if choice harbour == "Reject"                 "You said no."
    if choice @harbour != "Reject" and chris_love > 0  "You said yes."
    else                                          "Hm."
5   line    story  "A written number still reads, where it stands."
end
exit
)";
    const chapter_load r = parse_chapter(text, "c.txt", small_catalog());
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_TRUE(r.warnings.empty());
    const chapter_script& s = *r.script;
    EXPECT_EQ(s.choice_at(1)->options.size(), 2u);
    EXPECT_EQ(s.tap_at(1)->label, "harbour");
    EXPECT_EQ(s.reply_at(2)->source_line, 14);
    EXPECT_EQ(s.frame_of_label("harbour"), 1);
    // Labels are found with or without the leading @.
    EXPECT_EQ(s.frame_of_label("@after"), 3);
    EXPECT_EQ(s.tap_at(3)->line.text.render(""), "Then.");
    EXPECT_EQ(s.line_of_frame(3), 17);
    EXPECT_EQ(s.end_frame, 6);
    EXPECT_EQ(s.exit_frame, 7);
    const story_line& echo = s.tap_at(4)->line;
    ASSERT_EQ(echo.echoes.size(), 2u);
    EXPECT_EQ(describe(echo.echoes[0]), "choice harbour == \"Reject\"");
    // A choice test is stored as a plain test of temp_choice against the option's position,
    // counted from 0. Reject is the second option, so its value is 1. The quoted text is resolved
    // while parsing, which is why an unknown option can be refused there.
    EXPECT_EQ(echo.echoes[0].tests[0].field, "temp_choice");
    EXPECT_EQ(echo.echoes[0].tests[0].value, (std::variant<double, std::string>(1.0)));
    EXPECT_EQ(echo.echoes[1].tests[0].op, echo_test::compare::not_equal);
}

TEST(chapter_loader, refuses_labels_and_named_choices_it_cannot_follow)
{
    const std::string choice = "@harbour\nchoice story \"q\"\n  a \"Kiss\"\n  b \"Reject\"\nreply story\n  a \"x\"\n"
                               "  b \"y\"\n"; // lines 8-14
    // The frames are joined from pieces at run time, so the row must own the string; a pointer
    // would outlive the temporary.
    struct bad_case {
        std::string frames;
        const char* message;
    };
    const bad_case cases[] = {
        {choice + "@harbour\nline story \"a\"\nend\nexit\n", "t.txt:15: label @harbour is given twice (first at line 8)"},
        {"@2nd line story \"a\"\nend\nexit\n", "t.txt:8: a label is @ and a name"},
        {"line story \"a\"\nend\nexit\n@dangling\n", "t.txt:11: label @dangling names no frame"},
        {choice + "@loose\n  a \"z\"\nend\nexit\n", "t.txt:15: a label stands right before its frame line"},
        {choice + "line story\n  if choice harbor == \"Kiss\" \"a\"\n  else \"b\"\nend\nexit\n",
         "t.txt:16: unknown label @harbor; did you mean 'harbour'?"},
        {choice + "line story\n  if choice harbour == \"Kis\" \"a\"\n  else \"b\"\nend\nexit\n",
         "t.txt:16: the choice harbour has no option \"Kis\" (\"Kiss\", \"Reject\"); did you mean 'Kiss'?"},
        {choice + "line story\n  if choice harbour == Kiss \"a\"\n  else \"b\"\nend\nexit\n",
         "t.txt:16: cannot read the condition: a choice test is choice"},
        {choice + "@plain line story \"a\"\nline story\n  if choice plain == \"Kiss\" \"a\"\n  else \"b\"\nend\nexit\n",
         "t.txt:17: frame 2 (choice plain) is not a choice"},
        {"line story\n  if choice harbour == \"Kiss\" \"a\"\n  else \"b\"\n" + choice + "end\nexit\n",
         "t.txt:9: the choice harbour comes after this line"},
        // A choice added between the one named and its echo is an error, not a quiet change of answer.
        {choice + "choice story \"r\"\n  a \"A\"\n  b \"B\"\nreply story\n  a \"x\"\n  b \"y\"\n"
                  "line story\n  if choice harbour == \"Kiss\" \"a\"\n  else \"b\"\nend\nexit\n",
         "t.txt:22: the choice harbour is not the latest before this line: the choice at frame 2 (line 15) comes"},
        // Without numbers, a misspelt kind is still named.
        {"line story \"a\"\nsay story \"b\"\nend\nexit\n", "t.txt:9: unknown entry kind 'say'"},
        {"line story \"a\"\nline story \"b\"\n1 line story \"c\"\nend\nexit\n", "t.txt:10: frame 1 repeated or out of order"},
    };
    for (const bad_case& c : cases) {
        expect_refused(header + c.frames, c.message);
    }
}

TEST(chapter_loader, warns_when_temp_choice_follows_a_second_choice)
{
    const std::string two_choices = "choice story \"q\"\n  a \"A\"\n  b \"B\"\nreply story\n  a \"x\"\n  b \"y\"\n"
                                    "choice story \"r\"\n  a \"C\"\n  b \"D\"\nreply story\n  a \"x\"\n  b \"y\"\n";
    const std::string echo = "line story\n  if temp_choice == 1 \"a\"\n  else \"b\"\nend\nexit\n";
    // The first 61 characters are the first choice and its reply: 17 + 8 + 8 + 12 + 8 + 8. With a
    // single choice temp_choice is unambiguous, so no warning comes.
    const chapter_load one = parse_chapter(header + two_choices.substr(0, 61) + echo, "t.txt", small_catalog());
    ASSERT_TRUE(one.errors.empty()) << one.errors.front();
    EXPECT_TRUE(one.warnings.empty()) << one.warnings.front();
    const chapter_load r = parse_chapter(header + two_choices + echo, "t.txt", small_catalog());
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    ASSERT_TRUE(r.script.has_value()) << "a warning does not refuse the script";
    const std::vector<std::string> want{"t.txt:21: warning: temp_choice holds only the latest of the 2 choices before "
                                        "this line (line 14); name the one it answers, like choice harbour == \"Kiss\""};
    EXPECT_EQ(r.warnings, want);
}

} // namespace ml

namespace ml {

TEST(chapter_loader, one_mistake_gives_one_error_in_line_order_with_the_nearest_name)
{
    struct case_ {
        const char* what;
        std::string text;
        std::vector<std::string> errors;
    };
    const std::string no_music = "chapter chapter_02\nscene myroom_chapter_02\nnumber 2\nnext myroom_chapter_03\n"
                                 "label \"Chapter 02\"\ntitle \" Dear Chris\"\n";
    const case_ cases[] = {
        {"an effect without its sign: the option still counts for the reply and the variant",
         header + "choice story \"q\"\n  a \"Kiss\" chris_friend 1\n  b \"Reject\"\nreply story\n  a \"x\"\n"
                  "  b \"y\"\nvariant\n  a story \"1\"\n  b story \"2\"\nend\nexit\n",
         {"t.txt:9: the amount of chris_friend must be signed, like +1 or -1"}},
        {"a reply text that cannot be read",
         header + "choice story \"q\"\n  a \"A\"\n  b \"B\"\nreply story\n  a x\n  b \"y\"\nend\nexit\n",
         {"t.txt:12: a reply option takes one text in quotes"}},
        {"an option letter out of order says so once",
         header + "choice story \"q\"\n  a \"A\"\n  c \"B\"\nreply story\n  a \"x\"\n  b \"y\"\nend\nexit\n",
         {"t.txt:10: option c out of order (expected b)"}},
        {"a frame line that cannot be scanned keeps its number and its lines",
         header + "line story \"a\"\nchoice story \"q\n  a \"A\"\n  b \"B\"\nreply story\n  a \"x\"\n  b \"y\"\nend\nexit\n",
         {"t.txt:9: text not closed with a double quote"}},
        {"a header line missing is reported at line 1, before the rest",
         no_music + "line Jakob \"a\"\nend\nexit\n",
         {"t.txt:1: missing header line 'music'",
          "t.txt:7: unknown speaker 'Jakob' (story, player, a cast name, or one declared with uncast); did you mean "
          "'Jacob'?"}},
        {"misspelt names are offered the near ones",
         header + "lien story \"a\"\nline story music bgm_calm_nite loop \"b\"\nline story\n  if chris_lov > 0 \"c\"\n"
                  "  else \"d\"\nend\nexit\n",
         {"t.txt:8: unknown line 'lien' before the first frame; did you mean 'line'?",
          "t.txt:9: unknown sound 'bgm_calm_nite'; did you mean 'bgm_calm_night'?",
          "t.txt:11: unknown field 'chris_lov' in the condition; did you mean 'chris_love'?"}},
    };
    for (const case_& c : cases) {
        const chapter_load r = parse_chapter(c.text, "t.txt", small_catalog());
        // The lists must be equal in order and length, so an extra follow-on error fails the case
        // just as a missing one does.
        EXPECT_EQ(r.errors, c.errors) << c.what;
    }
}

} // namespace ml
