#include "platform/sdl/sdl_ads.hpp"

#include "game/runtime/colours.hpp"

namespace ml {

// Closes the card on the release rather than the press, and still returns true for that release,
// so the game beneath never gets half of a tap.
bool sdl_ads::take_press(bool down)
{
    if (!card_visible) {
        return false;
    }
    if (!down) {
        card_visible = false;
    }
    return true;
}

draw_list sdl_ads::card(const asset_catalog& assets)
{
    const font_asset* heading = assets.font_for(asset_role::heading);
    draw_list card;
    card.rect(0, 0, 800, 600, colour{18, 22, 44}, 0.97, true);
    // The numbers are opposite corners: 170 to 630 and 200 to 400 centre the card in the 800 by
    // 600 scene.
    card.round_rect(170, 200, 630, 400, colour{46, 61, 107}, 1, true);
    card.round_rect(170, 200, 630, 400, colour{242, 180, 90}, 1, false);
    card.text(heading != nullptr ? heading->name : "", 262, 250, "Advertisement", 0, 0,
              corner_colours::plain(colours::white), 1);
    // An empty font name is the dialogue font.
    card.text("", 230, 320, "A full-screen advert would show here.#Tap to close.", 0, 0,
              corner_colours::plain(colours::silver), 1);
    return card;
}

} // namespace ml
