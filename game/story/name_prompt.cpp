/*
 * Asks for the player's name on creation; the answer removes the prompt, then goes to the running
 * chapter, if there is one.
 */
#include "game/story/name_prompt.hpp"

#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

namespace ml {

void name_prompt::on_create(world& w)
{
    w.ask(name_prompt_message, game_store(w).player_name);
}

void name_prompt::on_answer(world& w, const std::string& text)
{
    w.remove(*this);
    if (chapter_runner* chapter = w.find_first_of<chapter_runner>()) {
        chapter->take_name(w, text);
    }
}

} // namespace ml
