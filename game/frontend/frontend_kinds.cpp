/*
 * Registers the object kinds of the splash, title, menu and side screens, pairing each name with
 * the class or factory that builds it. Most kinds go in by type alone; those that need constructor
 * arguments get a lambda that supplies them. The link buttons come from a table that other code
 * can also read through link_buttons, so a new entry there is registered without further work.
 */
#include "game/frontend/frontend_kinds.hpp"

#include "game/frontend/keyboard_ring.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/frontend/side_screens.hpp"
#include "game/frontend/splash.hpp"
#include "game/runtime/kind_registry.hpp"

#include <vector>

namespace ml {

namespace {

// The sprite name follows from the kind, so "vantor_logo" draws "spr_vantor_logo". The lambda
// holds copies, since name may be a temporary of the call.
void still(kind_registry& k, const std::string& name, double speed = 0)
{
    k.add(name, "", [name, speed] { return std::make_unique<still_image>("spr_" + name, speed); });
}

std::vector<link_button_def> make_link_buttons()
{
    std::vector<link_button_def> out = {
        {"button_credits_twitter", "credits_twitter", false},
        {"button_credits_facebook", "credits_facebook", false},
        {"button_deluxe", "deluxe", false},
    };
    // The numbering starts at 1: the first entry pairs kind "promo_icon_1" with link "promo_1".
    // The promo buttons below use one name for both and are the only entries that click.
    for (int i = 1; i <= 8; ++i) {
        out.push_back({"promo_icon_" + std::to_string(i), "promo_" + std::to_string(i), false});
    }
    for (int i = 1; i <= 2; ++i) {
        out.push_back({"promo_button_" + std::to_string(i), "promo_button_" + std::to_string(i), true});
    }
    return out;
}

} // namespace

std::span<const link_button_def> link_buttons()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<link_button_def> table = make_link_buttons();
    return table;
}

void add_frontend_kinds(kind_registry& k)
{
    k.add<splash>("splash");
    k.add("vantor_blocks_left", "", [] { return std::make_unique<vantor_block>(0); });
    k.add("vantor_blocks_right", "", [] { return std::make_unique<vantor_block>(180); });
    still(k, "vantor_logo", 0.2);
    still(k, "splash_loading");
    k.add<title>("title");
    k.add<keyboard_ring>("keyboard_ring", "", true);

    k.add<menu_title>("menu_title");
    k.add<button_newgame>("button_newgame");
    k.add<button_continue>("button_continue");
    k.add<button_quit>("button_quit");
    k.add<button_credits>("button_credits");
    k.add<button_extras>("button_extras");
    k.add<button_sound>("button_sound");
    k.add<easteregg_orbisk>("easteregg_orbisk");

    k.add<button_back>("button_back");
    k.add<menu_title_credits>("menu_title_credits");
    still(k, "menu_title_extras");
    still(k, "menu_title_deluxe");
    for (const link_button_def& b : link_buttons()) {
        // Sprite, link and click flag are copied into the factory, which then needs nothing from
        // the table.
        k.add(b.kind, "", [sprite = "spr_" + b.kind, link = b.link, clicks = b.clicks] {
            return std::make_unique<link_button>(sprite, link, clicks);
        });
    }
    k.add("credits_roll", "", [] {
        return std::make_unique<text_block>(std::vector<std::string>{
            "Midnight Letters, a game by Vantor",
            "Story, art, music and code: the Vantor studio",
            "Fonts: Lato, Comfortaa, EB Garamond, Noto Color Emoji (SIL OFL)",
            "and Droid Sans Fallback (Apache License 2.0)",
            "Thank you for reading.",
        });
    });
    k.add("deluxe_pitch", "", [] {
        return std::make_unique<text_block>(std::vector<std::string>{
            "The story goes on in the Deluxe Edition:",
            "five more letters, and what Professor Langley knows.",
        });
    });
}

} // namespace ml
