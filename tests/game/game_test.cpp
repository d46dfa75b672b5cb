#include "game/game.hpp"

#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {
namespace {

TEST(game, every_name_the_code_uses_is_in_the_game)
{
    const game_content& content = test::real_content();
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
        const std::vector<code_name> names{{name_kind::scene, "myroom_title"}, row.name};
        EXPECT_EQ(check_code_names(names, make_scenes(), kinds, content.assets), std::vector<std::string>{row.error});
    }
    // A parent kind counts though nothing registers it by itself.
    const std::vector<code_name> parent{{name_kind::kind, "default_choice"}};
    EXPECT_TRUE(check_code_names(parent, make_scenes(), kinds, content.assets).empty());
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
