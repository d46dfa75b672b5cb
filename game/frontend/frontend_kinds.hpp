#pragma once

#include <span>
#include <string>

namespace ml {

class kind_registry;

// A button that opens an address from settings.ini's [links], drawn with spr_<kind>.
struct link_button_def {
    std::string kind;
    std::string link; // the key in [links]
    bool clicks = false;
};

// Every link button: the one list of the links the game opens, held against
// settings.ini at start (check_game).
std::span<const link_button_def> link_buttons();

// Registers the splash, title, menu and side-screen kinds.
void add_frontend_kinds(kind_registry& kinds);

} // namespace ml
