#pragma once

#include "game/runtime/ads.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/draw_list.hpp"

#include <string>
#include <vector>

namespace ml {

// The desktop has no advertising service: the stand-in shows nothing, unless
// asked to show a card wherever a full-screen advert would appear.
class sdl_ads final : public ads {
public:
    explicit sdl_ads(bool show_card) : m_show_card(show_card) {}
    void init(std::string_view ad_unit) override { calls.push_back("init " + std::string(ad_unit)); }
    void load_fullscreen() override { calls.emplace_back("load_fullscreen"); }
    void show_fullscreen() override
    {
        calls.emplace_back("show_fullscreen");
        card_visible = m_show_card;
    }
    void remove_banner() override { calls.emplace_back("remove_banner"); }

    // While the card shows it takes every press, and the release closes it;
    // true when the press was the card's.
    bool take_press(bool down);
    // The card over the whole scene, in the list's heading and dialogue fonts.
    static draw_list card(const asset_catalog& assets);

    std::vector<std::string> calls;
    bool card_visible = false;

private:
    bool m_show_card;
};

} // namespace ml
