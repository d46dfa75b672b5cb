#pragma once

namespace ml {

class sdl_host;

// The game on the browser's frame callback: run_frame once a frame, with what
// the page did since (its size, the back gesture, late files), the end screen
// once the game ends, and one image rasterized ahead when a frame had nothing
// to do. Does not return (the page runs on); `host` must live on.
void play_in_browser(sdl_host& host);
// The host play_in_browser runs; null before it.
sdl_host* browser_host();

} // namespace ml
