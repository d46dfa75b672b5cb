// SDL's own emscripten code calls these library functions by name, which does
// not make the linker keep them: a function the game calls once depends on them.
// And what the game asks of SDL's WebGL context before SDL makes it.
mergeInto(LibraryManager.library, {
  ml_web_keep_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  ml_web_keep_sdl_needs: function () {},
  // The attributes SDL's EGL makes its WebGL context with: a canvas that keeps
  // its pixels between frames, so that a frame need draw only what changed.
  ml_web_keep_frames__deps: ['$EGL'],
  ml_web_keep_frames: function () { EGL.contextAttributes.preserveDrawingBuffer = true; },
});
