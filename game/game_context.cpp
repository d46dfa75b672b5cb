#include "game/game_context.hpp"

#include <cassert>

namespace ml {

game_context& game_of(const world& w)
{
    assert(w.context() != nullptr && "the world was made by make_world");
    // make_world gives every game world this context and nothing else sets one.
    return static_cast<game_context&>(*w.context());
}

} // namespace ml
