#pragma once

#include "game/runtime/object.hpp"

#include <string>

namespace ml {

// The menu's title: keeps the menu music going, breathes, and reads the save
// file every time it is created.
class menu_title final : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;

    int grow = 0;
};

// A menu button that fades in over 50 ticks; a press acts at any opacity.
class fading_button : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;
};

class button_newgame final : public fading_button {
public:
    void on_press(world& w) override;
};

class button_continue final : public fading_button {
public:
    void on_press(world& w) override;
    // The saved chapter's scene is the likeliest next one.
    void sprites_ahead(const world& w, std::vector<sprite_image>& out) const override;
};

class button_quit final : public fading_button {
public:
    void on_press(world& w) override;
};

class button_credits final : public fading_button {
public:
    void on_press(world& w) override;
};

class button_extras final : public object {
public:
    void on_create(world& w) override;
    void on_press(world& w) override;
};

// The sound switch: image 0 off, 1 on, following the store's master_volume.
class button_sound final : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_press(world& w) override;
};

// The hidden arcade trigger: there only from chapter 2 on, fading in slowly.
class easteregg_orbisk final : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_draw(world& w, canvas& c) override;
    void on_press(world& w) override;
};

// The scene that continue enters for a saved chapter, or "" to stay on the menu.
std::string continue_scene(double chapter);

} // namespace ml
