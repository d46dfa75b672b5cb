/*
 * Draws what a chapter shows: the title card at frame 0, and otherwise the text box and the
 * speaker's portrait with a name tag. Text and speaker come from the chapter, while the player's
 * name and look come from the store.
 */
#include "game/story/dialogue_box.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"
#include "game/runtime/text_layout.hpp"
#include "game/state/reading.hpp"

#include <algorithm>

#include <cmath>

namespace ml {

int look_image(double look, int count)
{
    if (count <= 0 || !std::isfinite(look)) {
        return 0;
    }
    // The remainder is taken before the cast to int, so a huge look cannot overflow it. With 4
    // images, 5.7 gives 1, and -1 leaves -1, which the last line turns into 3.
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
    // A larger text size grows the box downward and spaces the rows with the font.
    const double k = text_scale(w);
    const std::string font = dialogue_font(w);
    double bottom = 124;
    if (k != 1) {
        const auto rows = layout_lines(chapter.dialogue, dialogue_wrap,
                                       [&](std::string_view piece) { return c.text_width(font, piece); });
        // At scale 1.5, three rows need 159 and the box keeps its scaled height of 185.5; five
        // rows need 231 and stretch it. Rows are counted from the full line, so the box does not
        // grow while letters appear.
        bottom = std::max(1 + 123 * k, 24 * k + 24 * k * static_cast<double>(rows.size()) + 10 * k);
    }
    c.round_rect(1, 1, 799, bottom, colours::blue, 0.65, true);
    c.round_rect(1, 1, 799, bottom, colours::silver, 1, false);
    w.set_font(font);
    c.text(w.font(), 16, 24 * k, chapter.shown_dialogue(), dialogue_wrap, 24 * k,
           corner_colours::crossed(colours::white, colours::silver), 1);
}

void draw_character(world& w, const chapter_runner& chapter)
{
    const cast_member* m = find_cast(chapter.character);
    if (m == nullptr) {
        return;
    }
    const store& s = game_store(w);
    canvas& c = w.draw();
    // Wrapping the look here keeps the image in range whatever the store holds.
    const int image = m->is_player() ? look_image(s.player_look, w.assets().image_count(m->sprite)) : 0;
    c.sprite(m->sprite, image, m->x, m->y, 1, 1, 1);
    const std::string_view tag = m->is_player() ? std::string_view(s.player_name) : m->tag;
    c.text(w.font(), 16, 2, tag, 0, 0, corner_colours::crossed(m->name_colour, m->second_colour), 1);
}

// Besides drawing, this writes player_look back to the store on each call.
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
