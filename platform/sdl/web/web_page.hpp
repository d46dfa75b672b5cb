#pragma once

#include "game/runtime/ini_store.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The page around the game in a browser (page.js). Every call returns at
// once. What happens on the page is polled, once a frame, so that
// nothing calls into the game in the middle of a frame.
namespace ml::web_page {


// Starts storing these files of the save folder, as they are now, in the
// browser's persistent storage (save_store.js), all or none; returns at once.
void store_save_files(const std::vector<std::string>& names);
// The game has read this save file: its next save replaces what it read.
void save_read(std::string_view name);
// The outcome of the oldest finished store, once each, with the last file it
// named: none, or why not
// (read_only: this page may keep nothing, as in a private window; disk_full:
// over the quota; superseded: another tab saved a newer one since).
std::optional<late_outcome> take_save_outcome();
// A store started and its outcome not yet taken.
bool save_busy();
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
// A frame was presented (`part`: drawn only where it changed); after the first,
// the loading cover goes and the late files start.
void presented(bool part);
// The game's loop is paused: the page wakes it (ml_web_wake) on input, a
// resize, the page shown again, a late file or a save's outcome, or after `ms`
// (infinite: only then).
void rest(double ms);
// A key the page made (the back gesture's Backspace), or -1.
int take_key();
// The page is hidden (another app, a locked phone): the game holds meanwhile.
bool away();
// How many late files have landed in the file system so far.
int files_arrived();
// A late file the game needs now: fetched before the others.
void want_file(std::string_view path);
// The late files the game will ask for with want_file when it needs them.
void files_on_demand(const std::vector<std::string>& paths);
// A late file the game has let go of: the page may forget its bytes (it stays, empty, until wanted again).
void drop_file(std::string_view path);
// A late file that has not landed yet.
bool file_to_come(std::string_view path);
// The game waits for late files (the page shows how far they are), or no longer.
void show_waiting(bool waiting);
// Call once: keeps the browser functions SDL's own code calls by name.
void keep_sdl_needs();
// Before SDL makes its WebGL context: asks for one whose canvas keeps its pixels between frames.
void keep_frames();
// Whether the WebGL context made keeps them.
bool frames_kept();
// The page's size in CSS pixels.
int viewport_width();
int viewport_height();

} // namespace ml::web_page
