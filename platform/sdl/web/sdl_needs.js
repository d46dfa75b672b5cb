// SDL's own emscripten code calls these library functions by name, which does
// not make the linker keep them: a function the game calls once depends on them.
mergeInto(LibraryManager.library, {
  ml_web_keep_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  ml_web_keep_sdl_needs: function () {},
});
