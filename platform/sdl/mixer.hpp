#pragma once

#include <SDL_mixer.h>

// SDL_mixer's functions as the game calls them. On the desktop the library,
// with every decoder it brings, is loaded with the first sound rather than
// with the program, so that the first frame does not wait for it; in a
// browser it is linked in.
namespace ml::mix {

#define ML_MIX_FUNCTIONS(X)                                                                                    \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadMUS) X(FreeMusic) X(PlayMusic)        \
    X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(VolumeMusic) X(LoadWAV_RW) X(FreeChunk)        \
    X(PlayChannelTimed) X(HaltChannel) X(Pause) X(Resume) X(Playing) X(Volume) X(MasterVolume)

#define ML_MIX_DECLARE(name) extern decltype(&::Mix_##name) name;
ML_MIX_FUNCTIONS(ML_MIX_DECLARE)
#undef ML_MIX_DECLARE

// Makes the functions above callable, once; false (SDL_GetError says why) if the library cannot be had.
bool load();

} // namespace ml::mix
