/*
 * Expands the name lists into one table that the check at start can walk, and builds backdrop
 * sprite names from their numbers.
 */
#include "game/names.hpp"

namespace ml {

std::span<const code_name> code_names()
{
#define ML_SCENE_ROW(id, text) {name_kind::scene, text},
#define ML_KIND_ROW(id, text) {name_kind::kind, text},
#define ML_SPRITE_ROW(id, text) {name_kind::sprite, text},
#define ML_SOUND_ROW(id, text) {name_kind::sound, text},
#define ML_FONT_ROW(id, text) {name_kind::font, text},
    // Each row brings its own comma. The array is static, so the returned span stays valid after
    // the call.
    static constexpr code_name all[] = {ML_SCENE_NAMES(ML_SCENE_ROW) ML_KIND_NAMES(ML_KIND_ROW)
                                            ML_SPRITE_NAMES(ML_SPRITE_ROW) ML_SOUND_NAMES(ML_SOUND_ROW)
                                                ML_FONT_NAMES(ML_FONT_ROW)};
#undef ML_SCENE_ROW
#undef ML_KIND_ROW
#undef ML_SPRITE_ROW
#undef ML_SOUND_ROW
#undef ML_FONT_ROW
    return all;
}

std::string backdrop_sprite(int index)
{
    return "bg_" + std::to_string(index);
}

} // namespace ml
