#pragma once

#include "game/runtime/object.hpp"

namespace ml {

// The studio splash: a white flash clears, the logo grows in, a black veil
// falls, and the title follows at tick 521 (or at once on a release or key 7).
class splash final : public object {
public:
    static constexpr int sting_timer = 0;
    static constexpr int music_timer = 1;

    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_draw(world& w, canvas& c) override;
    void on_timer(world& w, int index) override;
    void sprites_ahead(const world& w, std::vector<sprite_image>& out) const override;
    void on_release_anywhere(world& w) override;
    void on_key(world& w, int code) override;
    std::optional<area> press_area(const world&) const override { return std::nullopt; }

    double show_white = 1;
    double show_black = 0;
};

// A logo block that drifts one way and fades out.
class vantor_block final : public object {
public:
    explicit vantor_block(double direction_degrees) : m_direction(direction_degrees) {}
    void on_create(world& w) override;
    void on_tick(world& w) override;

private:
    double m_direction;
};

// A sprite drawn as it is, animated at a fixed rate (the logo, the loading plate, screen titles).
class still_image final : public object {
public:
    still_image(std::string sprite_name, double speed) : m_sprite(std::move(sprite_name)), m_speed(speed) {}
    void on_create(world& w) override;

private:
    std::string m_sprite;
    double m_speed;
};

// The game's title, breathing; a press anywhere leads to the main menu.
class title final : public object {
public:
    void on_create(world& w) override;
    void on_tick(world& w) override;
    void on_press_anywhere(world& w) override;
    void on_key(world& w, int code) override;
    void sprites_ahead(const world& w, std::vector<sprite_image>& out) const override;

    int grow = 0;
};

} // namespace ml
