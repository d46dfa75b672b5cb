#include "game/story/dialogue_box.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"

#include <cmath>

namespace ml {

int look_image(double look, int count)
{
    if (count <= 0 || !std::isfinite(look)) {
        return 0;
    }
    const double k = std::fmod(std::floor(look), static_cast<double>(count));
    const int i = static_cast<int>(k);
    return i < 0 ? i + count : i;
}

void draw_dialogue(world& w, const chapter_runner& chapter)
{
    if (chapter.dialogue.empty()) {
        return;
    }
    canvas& c = w.draw();
    c.round_rect(1, 1, 799, 124, colours::blue, 0.65, true);
    c.round_rect(1, 1, 799, 124, colours::silver, 1, false);
    w.set_font(std::string(fonts::dialogue));
    c.text(w.font(), 16, 24, chapter.dialogue, 775, 24, corner_colours::crossed(colours::white, colours::silver), 1);
}

void draw_character(world& w, const chapter_runner& chapter)
{
    const cast_member* m = find_cast(chapter.character);
    if (m == nullptr) {
        return;
    }
    const store& s = game_store(w);
    canvas& c = w.draw();
    const int image = m->is_player() ? look_image(s.player_look, w.assets().image_count(m->sprite)) : 0;
    c.sprite(m->sprite, image, m->x, m->y, 1, 1, 1);
    const std::string_view tag = m->is_player() ? std::string_view(s.player_name) : m->tag;
    c.text(w.font(), 16, 2, tag, 0, 0, corner_colours::crossed(m->name_colour, m->second_colour), 1);
}

void draw_chapter_start(world& w, const chapter_runner& chapter)
{
    canvas& c = w.draw();
    const auto crossed = corner_colours::crossed(colours::white, colours::silver);
    w.set_font(std::string(fonts::chapter));
    c.text(w.font(), 300, 130, chapter.chapter_number, 0, 0, crossed, 1);
    w.set_font(std::string(fonts::chapter_title));
    c.text(w.font(), 270, 230, chapter.chapter_title, 0, 0, crossed, 1);
    store& s = game_store(w);
    // Halfway looks go to the even neighbour, like every other rounding in the game's maths.
    s.player_look = std::nearbyint(s.player_look);
}

} // namespace ml
