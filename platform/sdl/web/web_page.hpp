#pragma once

#include "game/runtime/ini_store.hpp"

#include <optional>
#include <string>
#include <string_view>

// The page around the game in a browser (page.js). A call that waits
// (persist_save) gives the browser back its event loop meanwhile; the rest
// return at once. What happens on the page is polled, once a frame, so that
// nothing calls into the game in the middle of a frame.
namespace ml::web_page {


// Copies the save folder to the browser's persistent storage and waits until
// it is there: none, or why not (read_only: this page may keep nothing, as in
// a private window; disk_full: over the quota).
storage_error persist_save();
// Shows the page's text field and returns at once.
void open_prompt(std::string_view message, std::string_view filled);
// The player has closed the field.
bool prompt_answered();
// What they typed, or nothing for Cancel; the page forgets it.
std::optional<std::string> take_prompt_answer();
void open_link(std::string_view address);
// The quiet screen shown once the game has ended; a tap on it asks for a restart.
void show_ended();
bool take_restart();
// A frame was presented; after the first, the loading cover goes and the late files start.
void presented();
// A key the page made (the back gesture's Backspace), or -1.
int take_key();
// The page is hidden (another app, a locked phone): the game holds meanwhile.
bool away();
// How many late files have landed in the file system so far.
int files_arrived();
// A late file the game needs now: fetched before the others.
void want_file(std::string_view path);
// Call once: keeps the browser functions SDL's own code calls by name.
void keep_sdl_needs();
// The page's size in CSS pixels.
int viewport_width();
int viewport_height();

} // namespace ml::web_page
