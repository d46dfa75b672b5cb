#include "game/state/save_file.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

using test::game_session;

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
    while (pos < text.size()) {
        const std::size_t eq = text.find('=', pos);
        keys.push_back(text.substr(pos, eq - pos));
        pos = text.find('\n', pos) + 1;
    }
    const auto expected = save_keys();
    EXPECT_EQ(keys, std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_NE(text.find("player_name=\"Ann\"\n"), std::string::npos);
    EXPECT_NE(text.find("chris_love=-1\n"), std::string::npos);
    EXPECT_EQ(keys.size(), 25u);
}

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

TEST(save_file, a_load_keeps_every_field_it_cannot_read)
{
    struct file_case {
        const char* name;
        std::optional<std::string> text; // nullopt: no file
    };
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
    test::write_text(dir.path() / "not_a_dir", "x");
    headless_host host(test::real_content(), dir.path() / "not_a_dir" / "saves");
    store& s = game_store(host.game());
    s.chris_love = 2;
    s.current_chapter = 4;
    host.game().jump_to_scene("myroom_chapter_04");
    end_chapter(host.game());
    EXPECT_EQ(s.current_chapter, 5);
    EXPECT_EQ(s.chris_love, 2);
    EXPECT_EQ(host.backend().ad.calls.back(), "show_fullscreen") << "the advert still follows";
    host.step({});
    EXPECT_FALSE(host.game().is_ended());
}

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

} // namespace ml
