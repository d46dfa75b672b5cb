#pragma once

#include "game/runtime/object.hpp"

#include <string>
#include <vector>

namespace ml {

// What a screen reader needs of the screen: the line shown, and every button
// a player can press, with its words and where it is drawn. The browser page
// mirrors it in hidden, labelled page elements over the canvas.
struct access_button {
    std::string label;
    area where;
};

struct access_view {
    std::string speaker; // the name tag as shown; "" for the narrator or with no line
    std::string line;    // the line as the box shows it, "#" breaks as spaces
    std::vector<access_button> buttons;
};

access_view describe_for_access(const world& w);

} // namespace ml
