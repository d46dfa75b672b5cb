/*
 * Supplies the scenes as plain data in the form a world takes: a name, a backdrop sprite, and the
 * kinds to create with their positions. A world looks scenes up by name and takes the first match,
 * so names must stay unique. Entering a scene creates its objects from top to bottom, and new ones
 * of equal depth are drawn in that order, later ones on top. The chapter scenes share one backdrop
 * and place a single object each at 0, 0.
 */
#include "game/game.hpp"

namespace ml {

// The whole game on one page: every scene, what lies under it, and which
// objects stand where. The first scene is where a run (and a restart) begins.
std::vector<scene_def> make_scenes()
{
    // Each kind has to match a registered one, as world::enter_scene passes over the unknown.
    // Sprite names are built from these strings too: scene_sprites for "myroom_title" gives
    // "bg_menu", then "spr_title" if that asset exists, so renaming a kind changes which sprite is
    // looked for.
    return {
        {"myroom_splash", "bg_splash",
         {{"store", 0, 0},
          {"splash", 400, 300},
          {"vantor_blocks_left", 250, 505},
          {"vantor_blocks_right", 550, 505},
          {"vantor_logo", 400, 52},
          {"splash_loading", 400, 574}}},
        {"myroom_title", "bg_menu", {{"title", 400, 300}}},
        {"myroom_mainmenu", "bg_menu",
         {{"menu_title", 400, 100},
          {"head_player_menu", 112, 430},
          {"button_newgame", 400, 250},
          {"button_continue", 400, 318},
          {"button_credits", 400, 386},
          {"button_extras", 400, 454},
          {"button_quit", 400, 522},
          {"button_sound", 748, 52},
          {"easteregg_orbisk", 760, 552}}},
        {"myroom_credits", "bg_menu",
         {{"menu_title_credits", 400, 100},
          {"credits_roll", 400, 200},
          {"head_pj", 400, 405},
          {"button_credits_twitter", 360, 528},
          {"button_credits_facebook", 440, 528}}},
        {"myroom_extras", "bg_menu",
         {{"menu_title_extras", 400, 90},
          {"promo_icon_1", 160, 230},
          {"promo_icon_2", 320, 230},
          {"promo_icon_3", 480, 230},
          {"promo_icon_4", 640, 230},
          {"promo_icon_5", 160, 360},
          {"promo_icon_6", 320, 360},
          {"promo_icon_7", 480, 360},
          {"promo_icon_8", 640, 360},
          {"promo_button_1", 270, 470},
          {"promo_button_2", 530, 470},
          {"button_back", 400, 550}}},
        {"myroom_deluxe", "bg_menu",
         {{"menu_title_deluxe", 400, 100},
          {"deluxe_pitch", 400, 200},
          {"head_player", 400, 330},
          {"button_deluxe", 400, 450},
          {"button_back", 400, 530}}},
        {"myroom_chapter_01", "bg_chapter", {{"chapter_01", 0, 0}}},
        {"myroom_chapter_02", "bg_chapter", {{"chapter_02", 0, 0}}},
        {"myroom_chapter_03", "bg_chapter", {{"chapter_03", 0, 0}}},
        {"myroom_chapter_04", "bg_chapter", {{"chapter_04", 0, 0}}},
        {"myroom_chapter_05", "bg_chapter", {{"chapter_05", 0, 0}}},
        {"myroom_chapter_06", "bg_chapter", {{"chapter_06", 0, 0}}},
        {"myroom_chapter_07", "bg_chapter", {{"chapter_07", 0, 0}}},
        {"myroom_chapter_08", "bg_chapter", {{"chapter_08", 0, 0}}},
        {"myroom_chapter_09", "bg_chapter", {{"chapter_09", 0, 0}}},
        {"myroom_chapter_10", "bg_chapter", {{"chapter_10", 0, 0}}},
        {"myroom_chapter_orbisk", "bg_chapter", {{"chapter_orbisk", 0, 0}}},
    };
}

} // namespace ml
