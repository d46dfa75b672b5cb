/*
 * Keeps the names that code shares with the scene table, the kind registry and the asset list in
 * five macro lists. Each list is expanded twice: here into string_view constants in a namespace of
 * its own, and in code_names() into rows tagged with a name_kind. Adding a row therefore brings
 * both the constant and its check. A new list also needs a name_kind, a namespace block, a row
 * macro in names.cpp and a case in check_code_names.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ml {

// Every scene, object kind and asset that game code names, declared once
// here: a misspelt constant does not compile, and check_game refuses at
// start any name here that the scene table, the kinds or the asset list lack.
// Tables (the scene table, the cast, the kind registrations, chapter scripts)
// are checked against the same lists where they are read.
//
// X(constant, "name as the game spells it")
#define ML_SCENE_NAMES(X)                                                                                            \
    X(title, "myroom_title")                                                                                         \
    X(main_menu, "myroom_mainmenu")                                                                                  \
    X(credits, "myroom_credits")                                                                                     \
    X(extras, "myroom_extras")                                                                                       \
    X(deluxe, "myroom_deluxe")                                                                                       \
    X(chapter_01, "myroom_chapter_01")                                                                               \
    X(chapter_orbisk, "myroom_chapter_orbisk")

// This is not the whole registry: make_kinds also registers kinds such as store and head_player by
// plain strings. default_choice appears there as the parent of the choice buttons, so its check
// has to accept parent kinds too.
#define ML_KIND_NAMES(X)                                                                                             \
    X(player_look_choose, "player_look_choose")                                                                      \
    X(button_confirm_look, "button_confirm_look")                                                                    \
    X(default_choice, "default_choice")                                                                              \
    X(notification, "notification")                                                                                  \
    X(history_panel, "history_panel")                                                                                \
    X(name_prompt, "name_prompt")                                                                                    \
    X(save_notice, "save_notice")                                                                                    \
    X(settings_panel, "settings_panel")                                                                              \
    X(keyboard_ring, "keyboard_ring")

// Each text is its constant with spr_ in front. Numbered backdrops are not listed, since
// backdrop_sprite puts their names together at run time and the check of this list does not cover
// them.
#define ML_SPRITE_NAMES(X)                                                                                           \
    X(splash, "spr_splash")                                                                                          \
    X(vantor_blocks_left, "spr_vantor_blocks_left")                                                                  \
    X(vantor_blocks_right, "spr_vantor_blocks_right")                                                                \
    X(title, "spr_title")                                                                                            \
    X(menu_title, "spr_menu_title")                                                                                  \
    X(menu_title_credits, "spr_menu_title_credits")                                                                  \
    X(button_back, "spr_button_back")                                                                                \
    X(button_extras, "spr_button_extras")                                                                            \
    X(button_sound, "spr_button_sound")                                                                              \
    X(button_choice, "spr_button_choice")                                                                            \
    X(button_confirm_look, "spr_button_confirm_look")                                                                \
    X(easteregg_orbisk, "spr_easteregg_orbisk")                                                                      \
    X(player_look_choose, "spr_player_look_choose")                                                                  \
    X(head_player, "spr_head_player")                                                                                \
    X(head_player_menu, "spr_head_player_menu")                                                                      \
    X(head_pj, "spr_head_pj")

// Constant and text are spelt alike in this list. As in the other lists, the last row has no
// backslash; one there would pull the following line into the macro.
#define ML_SOUND_NAMES(X)                                                                                            \
    X(bgm_vantor, "bgm_vantor")                                                                                      \
    X(bgm_menu, "bgm_menu")                                                                                          \
    X(sfx_vantor, "sfx_vantor")                                                                                      \
    X(sfx_button, "sfx_button")                                                                                      \
    X(sfx_girl_laugh, "sfx_girl_laugh")

// Each text is its constant with font_ in front. The names are looked up among the fonts of the
// asset list, so a size such as dialogue_125 needs an entry of its own there.
#define ML_FONT_NAMES(X)                                                                                             \
    X(dialogue, "font_dialogue")                                                                                     \
    X(dialogue_125, "font_dialogue_125")                                                                             \
    X(dialogue_150, "font_dialogue_150")                                                                             \
    X(chapter, "font_chapter")                                                                                       \
    X(chapter_title, "font_chapter_title")

// Makes one constant from one row. inline lets the source files that include this header share a
// single definition, and the views point at string literals, which last for the whole run. The
// semicolon belongs to the macro because the lists put nothing between their rows.
#define ML_NAME_CONSTANT(id, text) inline constexpr std::string_view id = text;
namespace scenes {
// The first row becomes scenes::title with the value myroom_title. The text need not follow the
// constant: main_menu stands for myroom_mainmenu.
ML_SCENE_NAMES(ML_NAME_CONSTANT)
}
namespace kinds {
ML_KIND_NAMES(ML_NAME_CONSTANT)
}
namespace sprites {
// The separate namespaces are needed because lists share constants: title is also a scene, and
// button_confirm_look is also a kind with a different text.
ML_SPRITE_NAMES(ML_NAME_CONSTANT)
}
namespace sounds {
ML_SOUND_NAMES(ML_NAME_CONSTANT)
}
namespace fonts {
ML_FONT_NAMES(ML_NAME_CONSTANT)
}
#undef ML_NAME_CONSTANT

// Tells which table a name must be found in. check_code_names switches on it, so a new value needs
// a case there.
enum class name_kind { scene, kind, sprite, sound, font };

// One row of code_names(). It stays a plain aggregate so that the table can be written as braced
// pairs and built at compile time.
struct code_name {
    name_kind kind;
    // Views a literal from the lists above, so copies of a row stay valid without owning the text.
    std::string_view name;
};

// Every name above, for the check at start.
std::span<const code_name> code_names();

// A chapter's backdrop N (its `bg N`) is the sprite bg_N.
std::string backdrop_sprite(int index);

} // namespace ml
