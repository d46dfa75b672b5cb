#include "game/story/notification.hpp"

#include "game/runtime/world.hpp"
#include "game/state/store.hpp"
#include "game/story/cast.hpp"

namespace ml {

// Fades are counted in steps of 0.005, so compare with a margin well below one step.
constexpr double tolerance = 1e-9;

void notification::on_create(world&)
{
    x = 300;
    y = 500;
    opacity = 1;
    depth = -100;
}

void notification::on_tick(world& w)
{
    y -= 1;
    if (y < 400) {
        opacity -= 0.005;
    }
    if (opacity < -tolerance) {
        w.remove(*this);
    }
}

void notification::on_draw(world& w, canvas& c)
{
    const std::string& message = game_store(w).notification_message;
    c.text(w.font(), x + 1, y + 1, message, 784, 24, corner_colours::plain(colours::black), opacity);
    c.text(w.font(), x, y, message, 784, 24, corner_colours::crossed(colours::white, colours::silver), opacity);
}

} // namespace ml
