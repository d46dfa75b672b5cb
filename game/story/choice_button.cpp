/*
 * Draws the plates offered at a choice and passes a press on to the running chapter. The buttons
 * keep only their index; labels come from the store at each drawing, and the keyboard focus comes
 * from the chapter.
 */
#include "game/story/choice_button.hpp"

#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"
#include "game/story/chapter_runner.hpp"

namespace ml {

void default_choice::on_draw(world& w, canvas& c)
{
    object::on_draw(w, c);
    // The keyboard's ring, round the button it would take.
    if (const chapter_runner* chapter = w.find_first_of<chapter_runner>()) {
        const int focus = chapter->choice_focus();
        // Focus 0 to 2 is matched by kind, so 1 rings button_choice_b. Confirm has another kind
        // and never gets the ring.
        if (focus >= 0 && focus < 3 && kind() == std::string("button_choice_") + static_cast<char>('a' + focus)) {
            if (const auto a = press_area(w)) {
                c.rect(a->left - 6, a->top - 6, a->right + 6, a->bottom + 6, colours::yellow, 1, false);
                c.rect(a->left - 4, a->top - 4, a->right + 4, a->bottom + 4, colours::yellow, 1, false);
            }
        }
    }
    const std::string text = label(w);
    c.text(w.font(), x + 3, y - 13, text, 784, 24, corner_colours::plain(colours::black), 1);
    c.text(w.font(), x + 2, y - 12, text, 784, 24, corner_colours::crossed(colours::white, colours::silver), 1);
}

void choice_button::on_create(world&)
{
    x = 370;
    // Indexes 0, 1 and 2 stand at y 200, 280 and 360.
    y = 200 + 80.0 * m_index;
    sprite = sprites::button_choice;
    depth = -10;
}

std::string choice_button::label(const world& w) const
{
    const store& s = game_store(w);
    const std::string* labels[] = {&s.choice_a, &s.choice_b, &s.choice_c};
    // The index must be 0 to 2, as nothing here checks it.
    return *labels[m_index];
}

void choice_button::on_press(world& w)
{
    if (chapter_runner* chapter = w.find_first_of<chapter_runner>()) {
        chapter->take_choice(w, m_index);
    }
}

} // namespace ml
