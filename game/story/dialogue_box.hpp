#pragma once

namespace ml {

class world;
class chapter_runner;

// How wide the dialogue box's text may run before it wraps.
inline constexpr double dialogue_wrap = 775;

// The dialogue box with the chapter's current text; nothing for an empty text.
void draw_dialogue(world& w, const chapter_runner& chapter);
// The speaker's portrait and name tag, for a key in the cast table only.
void draw_character(world& w, const chapter_runner& chapter);
// The title card. It also makes the player's look a whole number.
void draw_chapter_start(world& w, const chapter_runner& chapter);

// The image of a sprite with `count` images that a look value shows: the
// whole part, wrapped into range, so any saved value draws a real image.
int look_image(double look, int count);

} // namespace ml
