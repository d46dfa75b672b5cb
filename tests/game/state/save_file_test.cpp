/*
 * Exercises saving and loading of the game record through a real file in a temporary folder, by
 * comparing the store, the file's text and the notice drawn on screen. Values travel from the
 * store through save_game to savegame.ini and back through load_game, while end_chapter runs the
 * save as part of finishing a chapter. The tests that expect a notice tick the world first,
 * because the text is read from a drawn frame. Fault cases break the file or its folder, then
 * check both that the game's memory survives and that the old bytes do.
 */
#include "game/state/save_file.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/state/save_notice.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace ml {

using test::game_session;

// Pins the file's layout as well as its content: the section header has to be the very first
// bytes, and the keys have to stand in the order that save_keys() gives.
TEST(save_file, writes_the_25_keys_of_save1_in_order)
{
    game_session g;
    g.s().player_name = "Ann";
    g.s().chris_love = -1;
    save_game(g.w());
    const std::string text = test::read_text(g.save_file());
    ASSERT_EQ(text.rfind("[save1]\n", 0), 0u) << text;
    std::vector<std::string> keys;
    std::size_t pos = text.find('\n') + 1;
    // Walks the text line by line, taking what stands before the first '=' as the key. This relies
    // on each line ending in a newline and on no value holding a raw line break, so the name used
    // here is a plain one.
    while (pos < text.size()) {
        const std::size_t eq = text.find('=', pos);
        keys.push_back(text.substr(pos, eq - pos));
        pos = text.find('\n', pos) + 1;
    }
    const auto expected = save_keys();
    // Comparing whole vectors catches a missing, extra or swapped key at once; the separate count
    // below also fails if save_keys() itself grows or shrinks.
    EXPECT_EQ(keys, std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_NE(text.find("player_name=\"Ann\"\n"), std::string::npos);
    EXPECT_NE(text.find("chris_love=-1\n"), std::string::npos);
    EXPECT_EQ(keys.size(), 25u);
}

// The names cover an empty value, outer blanks that a trimming reader would lose, characters with
// a meaning in INI syntax, a line break inside a value and text outside ASCII. The numbers are
// compared exactly, so the file needs enough digits for 0.1 to come back as the same double.
TEST(save_file, the_record_reads_back_exactly_names_with_ini_syntax_included)
{
    const std::string names[] = {"", "  two blanks  ", "a=b;c#d[e]\\f\"g'h", "first\nsecond", "Ελένη 花子 😀"};
    for (const std::string& name : names) {
        game_session g;
        g.s().player_name = name;
        g.s().gpa = 0.1;
        g.s().followers = 1e300;
        g.s().chris_love = -2;
        g.s().player_look = 2.4;
        save_game(g.w());
        // The reset puts the other fields back to their start values, such as gpa 3.5 and
        // followers 37, so what is read afterwards can only come from the file. It leaves dating
        // alone, which is why that field is changed by hand before the load.
        store_reset(g.w());
        g.s().dating = "changed";
        load_game(g.w());
        EXPECT_EQ(g.s().player_name, name);
        EXPECT_EQ(g.s().gpa, 0.1);
        EXPECT_EQ(g.s().followers, 1e300);
        EXPECT_EQ(g.s().chris_love, -2);
        EXPECT_EQ(g.s().player_look, 2.4);
        EXPECT_EQ(g.s().dating, "Single");
    }
}

// Loading works key by key: a key that is absent or does not parse leaves the field as it was,
// instead of putting a start value or 0 there.
TEST(save_file, a_load_keeps_every_field_it_cannot_read)
{
    struct file_case {
        const char* name;
        std::optional<std::string> text; // nullopt: no file
    };
    // The garbage text is built with an explicit length because it contains a NUL, where a plain C
    // string would end. The last case matters because common number parsers accept nan and inf as
    // numbers, and the record must not take them.
    const file_case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"other section", "[save2]\ncurrent_chapter=7\n"},
        {"garbage", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00 ==[[ \xff\xfe", 16)},
        {"truncated", "[save1]\nplayer_name=\"Ma"},
        {"not numbers", "[save1]\ngpa=nan\nfollowers=inf\nchris_love=banana\nplayer_look=-inf\n"},
    };
    for (const file_case& c : cases) {
        game_session g;
        if (c.text) {
            test::write_text(g.save_file(), *c.text);
        }
        // These three differ from the start values "Player", 0 and 3.5, so a load that reset the
        // record would show. followers and current_chapter stay at their start values 37 and 1,
        // which also proves that the 7 under [save2] is not picked up.
        g.s().player_name = "Kept";
        g.s().chris_love = 4;
        g.s().gpa = 2.5;
        load_game(g.w());
        EXPECT_EQ(g.s().player_name, "Kept") << c.name;
        EXPECT_EQ(g.s().chris_love, 4) << c.name;
        EXPECT_EQ(g.s().gpa, 2.5) << c.name;
        EXPECT_EQ(g.s().followers, 37) << c.name;
        EXPECT_EQ(g.s().current_chapter, 1) << c.name;
    }
}

// Chapter 0 is a real value and must not be mistaken for a missing key: it replaces the start
// value 1. isaac_love is not in the file, so the 3 set in memory stays.
TEST(save_file, a_file_with_only_the_chapter_changes_only_the_chapter)
{
    game_session g;
    test::write_text(g.save_file(), "[save1]\ncurrent_chapter=0\n");
    g.s().isaac_love = 3;
    load_game(g.w());
    EXPECT_EQ(g.s().current_chapter, 0);
    EXPECT_EQ(g.s().isaac_love, 3);
    EXPECT_EQ(g.s().player_name, "Player");
}

TEST(save_file, a_failed_write_leaves_the_game_running_and_the_record_unchanged)
{
    test::temp_dir dir;
    // A regular file stands where the save folder's parent should be, so the folder cannot be
    // created. Unlike permission bits, this also stops a process that runs as root.
    test::write_text(dir.path() / "not_a_dir", "x");
    headless_host host(test::real_content(), dir.path() / "not_a_dir" / "saves");
    store& s = game_store(host.game());
    s.chris_love = 2;
    s.current_chapter = 4;
    host.game().jump_to_scene("myroom_chapter_04");
    // end_chapter raises the chapter from 4 to 5 in memory although nothing can be written, and a
    // failed save stops neither the advert nor the next step.
    end_chapter(host.game());
    EXPECT_EQ(s.current_chapter, 5);
    EXPECT_EQ(s.chris_love, 2);
    EXPECT_EQ(host.backend().ad.calls.back(), "show_fullscreen") << "the advert still follows";
    host.step({});
    EXPECT_FALSE(host.game().is_ended());
}

// The order of raise and save shows in the file: it holds 4, where a save made before the raise
// would have left 3.
TEST(save_file, end_chapter_raises_the_chapter_then_saves_then_shows_the_advert)
{
    game_session g;
    g.s().current_chapter = 3;
    g.s().chris_friend = 1;
    end_chapter(g.w());
    const auto doc = ini_document::parse(test::read_text(g.save_file()));
    EXPECT_EQ(doc.number("save1", "current_chapter"), 4);
    EXPECT_EQ(doc.number("save1", "chris_friend"), 1);
    EXPECT_EQ(g.backend().ad.calls.back(), "show_fullscreen");
}

namespace {

// The notice's text in the last frame, or "" when none is drawn.
std::string notice_drawn(const headless_host& host)
{
    const auto& calls = host.last_frame();
    // Searches from the last draw call back, so the text drawn on top is found first. Only text
    // that starts with "Progress" counts; the load notices start with "Saved progress" and are not
    // matched.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->kind == draw_call::op::text && it->text.find("Progress") == 0) {
            return it->text;
        }
    }
    return "";
}

} // namespace

// Follows one failed save through its whole life: the notice appears, stays over scene changes and
// fades, a load does not bring back older progress, and the next save after the repair writes what
// was held in memory.
TEST(save_file, a_failed_save_says_why_and_keeps_the_record_for_the_next_try)
{
    // make breaks a folder that already holds a good save, and mend undoes exactly that. Both move
    // the original or change its mode and never delete it, because the test later compares its
    // bytes.
    struct fault {
        const char* name;
        void (*make)(const std::filesystem::path& dir);
        void (*mend)(const std::filesystem::path& dir);
        const char* words;
    };
    const fault faults[] = {
        {"a folder in the file's place",
         [](const auto& d) {
             std::filesystem::rename(d / "savegame.ini", d / "old");
             std::filesystem::create_directory(d / "savegame.ini");
         },
         [](const auto& d) {
             std::filesystem::remove(d / "savegame.ini");
             std::filesystem::rename(d / "old", d / "savegame.ini");
         },
         "Progress not saved: a folder is in the save file's place."},
        {"a file in the folder's place",
         [](const auto& d) {
             // The folder itself is renamed here, which is why the test saves into a subfolder of
             // its temporary folder: the moved copy still lies inside what belongs to the test.
             std::filesystem::rename(d, d.string() + ".moved");
             test::write_text(d, "a file");
         },
         [](const auto& d) {
             std::filesystem::remove(d);
             std::filesystem::rename(d.string() + ".moved", d);
         },
         "Progress not saved: the save folder cannot be made."},
        {"a read-only folder",
         [](const auto& d) { std::filesystem::permissions(d, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec); },
         [](const auto& d) { std::filesystem::permissions(d, std::filesystem::perms::owner_all); },
         "Progress not saved: the save folder is read-only."},
    };
    for (const fault& f : faults) {
        if (std::string_view(f.name) == "a read-only folder" && ::geteuid() == 0) {
            continue; // root writes through permission bits; the tmpfs test covers it
        }
        test::temp_dir top;
        const auto dir = top.path() / "saves";
        std::filesystem::create_directory(dir);
        headless_host host(test::real_content(), dir);
        store& s = game_store(host.game());
        s.current_chapter = 3;
        // A good save of chapter 3 comes before the fault, so there is an old file whose bytes can
        // be compared once the fault is mended.
        save_game(host.game());
        const std::string before = test::read_text(dir / "savegame.ini");

        f.make(dir);
        s.current_chapter = 4;
        s.chris_love = 2;
        host.game().jump_to_scene("myroom_chapter_04");
        end_chapter(host.game());
        host.step({});
        EXPECT_EQ(notice_drawn(host), f.words) << f.name;
        EXPECT_EQ(s.current_chapter, 5) << f.name;

        // Over every scene, then gone after a few seconds.
        for (const scene_def& scene : host.game().scenes()) {
            // The notice has to be the last thing drawn in whichever scene is entered. Each pass
            // uses up one tick, so the whole list of scenes has to fit within the time the notice
            // shows.
            host.game().jump_to_scene(scene.name);
            host.step({});
            EXPECT_EQ(host.last_frame().back().text, f.words) << f.name << " over " << scene.name;
        }
        // This is a notice's full life counted from its start, so it is enough whatever number of
        // ticks the scenes above have already used.
        for (int i = 0; i < save_notice::shown_ticks + save_notice::fade_ticks; ++i) {
            host.step({});
        }
        EXPECT_EQ(notice_drawn(host), "") << f.name;

        // The menu's load keeps the newer record in memory (entering the chapters above set it too).
        const double in_memory = s.current_chapter;
        // With the read-only folder the old file can still be read and holds chapter 3. The load
        // must nevertheless leave the record alone, because the progress in memory has not been
        // saved yet.
        load_game(host.game());
        EXPECT_EQ(s.current_chapter, in_memory) << f.name;

        f.mend(dir);
        // Compared before the next save, which replaces the file, to show that the failed attempt
        // did not touch the old one.
        EXPECT_EQ(test::read_text(dir / "savegame.ini"), before) << f.name << ": the old file byte for byte";
        save_game(host.game());
        const auto doc = ini_document::parse(test::read_text(dir / "savegame.ini"));
        EXPECT_EQ(doc.number("save1", "current_chapter"), in_memory) << f.name << ": the next save writes it";
        EXPECT_EQ(doc.number("save1", "chris_love"), 2) << f.name;
    }
}

// save_game looks at the existing file itself; no load comes first here. A file without a readable
// [save1] may still be of value to the player, so it is renamed before the new save takes its
// name.
TEST(save_file, a_save_the_game_cannot_read_is_kept_aside_and_a_new_one_written)
{
    struct case_ {
        const char* name;
        std::string text;
        bool unreadable;
        const char* aside;
    };
    // The name tells the two reasons apart: not-a-save for a file that can be read but has no
    // save1 section, unreadable for one whose bytes cannot be had at all.
    const case_ cases[] = {
        {"no save1 section", "[settings]\nvolume=3\n", false, "savegame.not-a-save.ini"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0 not a save", 20), false, "savegame.not-a-save.ini"},
        {"permission denied", "[save1]\ncurrent_chapter=6\n", true, "savegame.unreadable.ini"},
    };
    for (const case_& c : cases) {
        if (c.unreadable && ::geteuid() == 0) {
            continue; // root reads through permission bits
        }
        game_session g;
        test::write_text(g.save_file(), c.text);
        if (c.unreadable) {
            std::filesystem::permissions(g.save_file(), std::filesystem::perms::none);
        }
        // An earlier file set aside is never replaced.
        test::write_text(g.save_dir() / c.aside, "older");
        g.s().current_chapter = 2;
        save_game(g.w());
        g.tick();
        // Inserts "-2" before the four characters of ".ini", so savegame.not-a-save.ini becomes
        // savegame.not-a-save-2.ini, the name expected when the first one is taken.
        const std::string numbered = std::string(c.aside).replace(std::string(c.aside).size() - 4, 0, "-2");
        EXPECT_EQ(test::read_text(g.save_dir() / c.aside), "older") << c.name;
        if (c.unreadable) {
            // The file keeps its mode when it is renamed, so reading has to be allowed again
            // before the test can compare its content.
            std::filesystem::permissions(g.save_dir() / numbered, std::filesystem::perms::owner_all);
        }
        EXPECT_EQ(test::read_text(g.save_dir() / numbered), c.text) << c.name;
        EXPECT_EQ(g.saved_number("current_chapter"), 2) << c.name;
        EXPECT_EQ(g.texts().back(),
                  "Progress saved; the old, unreadable save is kept as " + numbered + ".")
            << c.name;
    }
}

// Loading only reports; the foreign file stays under its name until a save needs the place.
TEST(save_file, a_load_that_finds_no_save_says_so_and_changes_nothing)
{
    game_session g;
    test::write_text(g.save_file(), "just some notes\n");
    load_game(g.w());
    g.tick();
    EXPECT_EQ(g.texts().back(), "Saved progress not read: savegame.ini holds no saved game.");
    EXPECT_EQ(g.s().current_chapter, 1);
    EXPECT_EQ(test::read_text(g.save_file()), "just some notes\n");

    // A first start has no file, which is normal, so the notice object is not even created.
    game_session fresh;
    load_game(fresh.w());
    fresh.tick();
    EXPECT_EQ(fresh.w().count("save_notice"), 0u) << "no file is no news";
}

// Some editors put these three bytes before UTF-8 text. Unless they are skipped, the first line
// does not begin with '[' and the whole section would be lost.
TEST(save_file, a_byte_order_mark_before_the_section_is_skipped)
{
    game_session g;
    test::write_text(g.save_file(), "\xEF\xBB\xBF[save1]\ncurrent_chapter=7\nplayer_name=\"Ana\"\n");
    load_game(g.w());
    EXPECT_EQ(g.s().current_chapter, 7);
    EXPECT_EQ(g.s().player_name, "Ana");
}

} // namespace ml

namespace ml {

// Damage is limited to the line it is on: the other keys are read, the player is told once, and
// the file is set aside only when the next save would replace it.
TEST(save_file, a_damaged_save_reads_what_it_can_and_is_kept_aside_at_the_next_save)
{
    using namespace std::string_literals;
    // damaged decides both whether a notice is expected and whether a copy is. The three kinds of
    // line ending are not damage. The texts with a NUL use the s suffix, which keeps the bytes
    // after it.
    struct case_ {
        const char* name;
        std::string text;
        bool damaged;
    };
    // Each keeps a readable chapter 6 and name "Ann" unless that is the damaged key.
    const case_ cases[] = {
        {"LF", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\n", false},
        {"CRLF", "[save1]\r\nplayer_name=\"Ann\"\r\ncurrent_chapter=6\r\n", false},
        {"CR only", "[save1]\rplayer_name=\"Ann\"\rcurrent_chapter=6\r", false},
        {"a comment after a number", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=3.9 ; was 3.5\n", true},
        {"NUL in a value", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=3\0.9\n"s, true},
        {"NUL in a key", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ng\0pa=3.9\n"s, true},
        {"hex", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=0x10\n", true},
        {"nan", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=nan\n", true},
        {"inf", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=inf\n", true},
        {"1e400", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=1e400\n", true},
        {"empty", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa=\n", true},
        {"a line with no value", "[save1]\nplayer_name=\"Ann\"\ncurrent_chapter=6\ngpa\n", true},
        {"unclosed quote", "[save1]\ncurrent_chapter=6\nplayer_name=\"Ann\n", true},
    };
    for (const case_& c : cases) {
        game_session g;
        test::write_text(g.save_file(), c.text);
        load_game(g.w());
        g.tick();
        EXPECT_EQ(g.s().current_chapter, 6) << c.name;
        // In the unclosed quote case the name is itself the damaged value, so only the chapter is
        // checked there.
        if (std::string_view(c.name) != "unclosed quote") {
            EXPECT_EQ(g.s().player_name, "Ann") << c.name;
        }
        // 3.5 is the start value. Reading as far as a number goes would give 3.9 for "3.9 ; was
        // 3.5", so a value counts only if all of it is a number.
        EXPECT_EQ(g.s().gpa, 3.5) << c.name << ": what does not read keeps its value";
        const std::string told = "Saved progress partly read: savegame.ini is damaged; the next save keeps it beside the new one.";
        const auto texts = g.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), told), c.damaged ? 1 : 0) << c.name;

        // The menu reads the save each time it opens: the notice is not told again.
        load_game(g.w());
        g.tick(save_notice::shown_ticks + save_notice::fade_ticks + 1);
        load_game(g.w());
        g.tick();
        const auto later = g.texts();
        EXPECT_EQ(std::count(later.begin(), later.end(), told), 0) << c.name;

        save_game(g.w());
        g.tick();
        EXPECT_EQ(g.saved_number("current_chapter"), 6) << c.name;
        const auto aside = g.save_dir() / "savegame.damaged.ini";
        // A sound file is simply replaced and leaves no copy, so ordinary saves do not fill the
        // folder.
        if (c.damaged) {
            EXPECT_EQ(test::read_text(aside), c.text) << c.name << ": kept byte for byte";
            EXPECT_EQ(g.texts().back(), "Progress saved; the old, damaged save is kept as savegame.damaged.ini.") << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside)) << c.name;
        }
    }
}

} // namespace ml
