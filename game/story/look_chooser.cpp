/*
 * Lets the player pick a look and draws the heads that show it. Each press on the chooser turns
 * its image and stores the number at once; Confirm stores the shown image again and passes the
 * step to the running chapter. The heads paint the player's name beside themselves, on the main
 * menu only.
 */
#include "game/story/look_chooser.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/story/dialogue_box.hpp"

namespace ml {

namespace {

void draw_head_name(world& w, canvas& c, const object& head)
{
    if (w.scene() != scenes::main_menu) {
        return;
    }
    const sprite_asset* s = w.assets().sprite(head.sprite);
    // Without a sprite the name is drawn level with the head's own y.
    const double h = s == nullptr ? 0 : s->height;
    c.text(w.font(), head.x - 28, head.y + h / 2, game_store(w).player_name, 0, 0,
           corner_colours::crossed(colours::magenta, colours::silver), 1);
}

} // namespace

void player_look_choose::on_create(world&)
{
    x = 200;
    y = 270;
    sprite = sprites::player_look_choose;
    image = 0;
    image_speed = 0;
    depth = -5;
}

void player_look_choose::on_press(world& w)
{
    const int n = w.assets().image_count(sprite);
    // Wraps after the last image: with 4 images, 2 goes to 3 and 3 to 0.
    image = image < n - 1 ? image + 1 : 0;
    game_store(w).player_look = image;
}

void button_confirm_look::on_create(world&)
{
    x = 390;
    y = 200;
    sprite = sprites::button_confirm_look;
    depth = -10;
}

void button_confirm_look::on_press(world& w)
{
    // A player who confirms without pressing the chooser has stored nothing yet, so the shown
    // image is taken here, before the chapter removes the chooser.
    if (const object* chooser = w.find_first(kinds::player_look_choose)) {
        game_store(w).player_look = chooser->image;
    }
    // The chapter's step moves the story on and takes the chooser and Confirm away.
    if (chapter_runner* chapter = w.find_first_of<chapter_runner>()) {
        chapter->take_choice(w, 0);
    }
}

void head_player::on_create(world&)
{
    sprite = sprites::head_player;
    image = 0;
}

void head_player::on_draw(world& w, canvas& c)
{
    object::on_draw(w, c);
    draw_head_name(w, c, *this);
}

void head_player_menu::on_create(world& w)
{
    sprite = sprites::head_player_menu;
    image = look_image(game_store(w).player_look, w.assets().image_count(sprite));
}

void head_player_menu::on_draw(world& w, canvas& c)
{
    object::on_draw(w, c);
    draw_head_name(w, c, *this);
}

void head_pj::on_create(world&)
{
    sprite = sprites::head_pj;
    image_speed = 0.1;
}

} // namespace ml
