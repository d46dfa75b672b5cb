/*
 * Walks the credits, extras and deluxe scenes with simulated taps and compares three effects of a
 * press: the links opened, the sounds heard and the scene the world is in afterwards. Sessions
 * start fresh per case, except for the promotions, which share one session so that its list of
 * opened links grows from tap to tap. Expected addresses are read from the settings file at test
 * time, so a changed address needs no edit here, while a renamed key does.
 */
#include "game/frontend/side_screens.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <map>

namespace ml {

namespace {

using session = test::game_session;

// The addresses as the game's settings file gives them, read apart from the game's own reader.
std::string address(std::string_view name)
{
    // A missing name becomes an empty string, which fails the prefix check below. That failure is
    // recorded without stopping the test, since a fatal assertion can't be used in a function that
    // returns a value.
    const std::filesystem::path file = std::filesystem::path(ML_SOURCE_DIR) / "assets" / "settings.ini";
    const ini_document doc = ini_document::parse(test::read_text(file));
    const std::string value = doc.value("links", name).value_or("");
    EXPECT_EQ(value.rfind("https://", 0), 0u) << name << " = " << value;
    return value;
}

} // namespace

TEST(side_screens, a_credits_link_opens_and_the_same_press_returns_to_the_menu_in_either_press_order)
{
    const std::pair<const char*, const char*> buttons[] = {
        {"button_credits_twitter", "credits_twitter"},
        {"button_credits_facebook", "credits_facebook"},
    };
    // A press on a link button is also a press anywhere, so two handlers answer it. Whichever runs
    // first, the link must open once and the scene must still change.
    for (const press_order order : {press_order::objects_first, press_order::anywhere_first}) {
        for (const auto& [kind, link] : buttons) {
            session g;
            g.w().set_press_order(order);
            g.enter("myroom_credits");
            g.tap(kind);
            EXPECT_EQ(g.links(), std::vector<std::string>{address(link)}) << kind;
            EXPECT_EQ(g.w().scene(), "myroom_mainmenu") << kind;
        }
    }
}

TEST(side_screens, a_press_anywhere_on_credits_returns_to_the_menu_without_a_link)
{
    session g;
    g.enter("myroom_credits");
    g.tap(20, 590);
    EXPECT_EQ(g.w().scene(), "myroom_mainmenu");
    EXPECT_TRUE(g.links().empty());
}

TEST(side_screens, the_back_button_laughs_and_returns_to_a_menu_that_reloads_the_save)
{
    for (const char* screen : {"myroom_extras", "myroom_deluxe"}) {
        session g;
        g.save("current_chapter=6\nplayer_name=\"Kim\"\n");
        g.enter(screen);
        // The store is changed after the scene is entered, so 6 and "Kim" can come back only by
        // reading the save again.
        g.s().current_chapter = 2;
        g.s().player_name = "changed";
        g.tap("button_back");
        EXPECT_EQ(g.w().scene(), "myroom_mainmenu") << screen;
        ASSERT_FALSE(g.heard().empty()) << screen;
        // The laugh has to be the first sound; others may follow it.
        EXPECT_EQ(g.heard().front(), "play sfx_girl_laugh") << screen;
        EXPECT_EQ(g.s().current_chapter, 6) << screen;
        EXPECT_EQ(g.s().player_name, "Kim") << screen;
        EXPECT_TRUE(g.links().empty()) << screen;
    }
}

TEST(side_screens, each_promotion_opens_its_page_and_only_the_buttons_click)
{
    struct promo {
        std::string kind;
        std::string link;
        bool clicks;
    };
    std::vector<promo> promos;
    for (int i = 1; i <= 8; ++i) {
        promos.push_back({"promo_icon_" + std::to_string(i), "promo_" + std::to_string(i), false});
    }
    for (int i = 1; i <= 2; ++i) {
        promos.push_back({"promo_button_" + std::to_string(i), "promo_button_" + std::to_string(i), true});
    }
    session g;
    g.enter("myroom_extras");
    std::map<std::string, std::vector<std::string>> openers;
    for (const promo& p : promos) {
        // Links pile up over the ten taps, so growth by exactly one is checked before the last
        // entry is read. The sounds are compared whole, as those of the latest tap.
        const std::size_t opened = g.links().size();
        g.tap(p.kind);
        ASSERT_EQ(g.links().size(), opened + 1) << p.kind;
        EXPECT_EQ(g.links().back(), address(p.link)) << p.kind;
        EXPECT_EQ(g.heard(), p.clicks ? std::vector<std::string>{"play sfx_button"} : std::vector<std::string>{})
            << p.kind;
        EXPECT_EQ(g.w().scene(), "myroom_extras") << "a link leaves the game where it was";
        openers[g.links().back()].push_back(p.kind);
    }
    // One other title is shown twice: once as an icon, once as a button.
    std::vector<std::vector<std::string>> shared;
    // Kinds were added in tapping order, icons before buttons, which is why the shared pair must
    // have the icon at index 0 and the button at index 1.
    for (const auto& [link, kinds] : openers) {
        if (kinds.size() > 1) {
            shared.push_back(kinds);
        }
    }
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(shared[0].size(), 2u);
    EXPECT_TRUE(shared[0][0].starts_with("promo_icon_")) << shared[0][0];
    EXPECT_TRUE(shared[0][1].starts_with("promo_button_")) << shared[0][1];
}

TEST(side_screens, the_deluxe_button_opens_the_deluxe_page_and_stays)
{
    session g;
    g.enter("myroom_deluxe");
    g.tap("button_deluxe");
    EXPECT_EQ(g.links(), std::vector<std::string>{address("deluxe")});
    EXPECT_TRUE(g.heard().empty());
    EXPECT_EQ(g.w().scene(), "myroom_deluxe");
}

TEST(side_screens, no_scene_but_credits_leaves_on_a_press_anywhere)
{
    for (const char* screen : {"myroom_extras", "myroom_deluxe"}) {
        session g;
        g.enter(screen);
        g.tap(20, 590);
        EXPECT_EQ(g.w().scene(), screen);
    }
}

} // namespace ml
