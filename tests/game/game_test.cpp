/*
 * Runs the checks that hold the code's names, the settings, the assets and the scripts together,
 * first on the real content and then on copies with one thing broken. The real content must give
 * an empty error list. Broken copies must give exactly the expected messages, so a check that
 * reports the same mistake twice or adds a stray error fails here as well.
 */
#include "game/game.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {
namespace {

TEST(game, every_name_the_code_uses_is_in_the_game)
{
    const game_content& content = test::real_content();
    // The first check compares names written in the code with the scenes, kinds and assets; the
    // second looks at the content itself. Both must come back empty.
    EXPECT_EQ(check_code_names(code_names(), make_scenes(), make_kinds(content), content.assets),
              std::vector<std::string>{});
    EXPECT_EQ(check_game(content), std::vector<std::string>{});
}

TEST(game, a_misspelt_name_in_the_code_is_refused_at_start_with_its_name)
{
    struct case_row {
        code_name name;
        std::string error;
    };
    const case_row cases[] = {
        {{name_kind::scene, "myroom_titel"}, "game code names scene myroom_titel, which is not in the scene table"},
        {{name_kind::kind, "notifcation"}, "game code names object kind notifcation, which is not among the registered kinds"},
        {{name_kind::sprite, "spr_titel"}, "game code names sprite spr_titel, which is not in the asset list"},
        {{name_kind::sound, "sfx_buton"}, "game code names sound sfx_buton, which is not in the asset list"},
        {{name_kind::font, "font_dialog"}, "game code names font font_dialog, which is not in the asset list"},
    };
    const game_content& content = test::real_content();
    const kind_registry kinds = make_kinds(content);
    for (const case_row& row : cases) {
        // A correct scene name goes in beside the misspelt one. The result must hold a single
        // error, so the good name has to pass unmentioned.
        const std::vector<code_name> names{{name_kind::scene, "myroom_title"}, row.name};
        EXPECT_EQ(check_code_names(names, make_scenes(), kinds, content.assets), std::vector<std::string>{row.error});
    }
    // A parent kind counts though nothing registers it by itself.
    const std::vector<code_name> parent{{name_kind::kind, "default_choice"}};
    EXPECT_TRUE(check_code_names(parent, make_scenes(), kinds, content.assets).empty());
}

TEST(game, the_link_buttons_and_the_settings_links_are_held_together_at_start)
{
    const std::string real = test::read_text(std::filesystem::path(ML_SOURCE_DIR) / "assets" / "settings.ini");
    // Edits a copy of the real settings text. If the searched text is gone, the failure is
    // recorded and the text returned unchanged, since replacing at npos would throw.
    const auto edited = [&real](const std::string& from, const std::string& to) {
        std::string text = real;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct case_row {
        std::string text;
        std::vector<std::string> settings_errors;
        std::vector<std::string> link_errors;
    };
    // Has to match the line in the settings file exactly, line break included, so that replacing
    // it with nothing removes the whole entry.
    const std::string deluxe = "deluxe=\"https://store.example.com/apps/midnight-letters-deluxe\"\n";
    // Renaming a key breaks both directions at once: the button lacks its link and the link lacks
    // its button. That row therefore expects two errors, the missing link first.
    const case_row cases[] = {
        {real, {}, {}},
        {edited(deluxe, ""), {}, {"s.ini: [links] has no deluxe, which button_deluxe opens"}},
        {edited(deluxe, deluxe + "promo_9=\"https://store.example.com/apps/nine\"\n"),
         {},
         {"s.ini: [links] promo_9 is opened by no button; did you mean 'promo_1'?"}},
        {edited("promo_button_2=", "promo_buton_2="),
         {},
         {"s.ini: [links] has no promo_button_2, which promo_button_2 opens",
          "s.ini: [links] promo_buton_2 is opened by no button; did you mean 'promo_button_2'?"}},
        // A bad address is the settings' own error, not a missing link as well.
        {edited("deluxe=\"https", "deluxe=\"http"), {"s.ini: [links] deluxe must be an https:// address"}, {}},
    };
    for (const case_row& row : cases) {
        const settings config = settings::parse(row.text, "s.ini");
        EXPECT_EQ(config.errors, row.settings_errors);
        EXPECT_EQ(check_links(link_buttons(), config), row.link_errors);
    }
    EXPECT_TRUE(check_links(link_buttons(), settings::load("/nonexistent/settings.ini")).empty())
        << "an unread file is told once, by its own error";
}

TEST(game, a_sprite_an_object_draws_once_its_scene_is_entered_must_exist)
{
    game_content content = test::real_content();
    const std::filesystem::path root = content.assets.root();
    std::string list = test::read_text(root / "assets.txt");
    // The space after the name keeps the search from stopping at a longer name that begins the
    // same way.
    const std::size_t at = list.find("sprite  spr_promo_icon_3 ");
    ASSERT_NE(at, std::string::npos);
    // Removes the entry together with its line break: with the entry at 100 and the break at 140,
    // 41 characters go.
    list.erase(at, list.find('\n', at) + 1 - at);
    content.assets = asset_catalog::parse(list, root, "assets.txt");
    // The shortened list must still parse without errors, so that the complaint below comes from
    // the game check and not from reading the list.
    ASSERT_TRUE(content.assets.errors().empty());
    // Named nowhere in the code: only entering the extras shows that the icon draws it.
    EXPECT_EQ(check_game(content),
              std::vector<std::string>{"scene myroom_extras: promo_icon_3 draws unknown sprite spr_promo_icon_3"});
}

TEST(game, a_script_whose_next_scene_is_misspelt_is_refused_with_its_name)
{
    game_content content = test::real_content();
    content.chapters.scripts.front().next_scene = "myroom_chapter_2";
    const std::vector<std::string> errors = check_game(content);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), content.chapters.scripts.front().file +
                                  ":4: next scene myroom_chapter_2 does not exist; did you mean 'myroom_chapter_02'?");
}

} // namespace
} // namespace ml
