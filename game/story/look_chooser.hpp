#pragma once

#include "game/runtime/object.hpp"
#include "game/story/choice_button.hpp"

namespace ml {

// player_look_choose: shows one look; each press steps to the next and stores it.
class player_look_choose final : public object {
public:
    void on_create(world& w) override;
    void on_press(world& w) override;
};

// button_confirm_look: takes the shown look and moves the story on.
class button_confirm_look final : public default_choice {
public:
    void on_create(world& w) override;
    void on_press(world& w) override;
    std::string label(const world&) const override { return "Confirm"; }
};

// head_player: the player's head, image 0; writes the name on the main menu.
class head_player final : public object {
public:
    void on_create(world& w) override;
    void on_draw(world& w, canvas& c) override;
};

// head_player_menu: the look the store held when it was created, and the name on the main menu.
class head_player_menu final : public object {
public:
    void on_create(world& w) override;
    void on_draw(world& w, canvas& c) override;
};

// head_pj: an animated head, a new image every 10 ticks.
class head_pj final : public object {
public:
    void on_create(world& w) override;
};

} // namespace ml
