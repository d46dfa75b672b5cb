/*
 * Defines the mix function pointers and makes them callable. With ML_LOAD_MIXER they start null
 * and load fills them from the shared library; otherwise they hold the linked functions from the
 * start and load just returns true.
 */
#include "platform/sdl/mixer.hpp"

#if ML_LOAD_MIXER
#include <cstring>
#include <dlfcn.h>
#endif

namespace ml::mix {

#if ML_LOAD_MIXER

#define ML_MIX_DEFINE(name) decltype(&::Mix_##name) name = nullptr;
ML_MIX_FUNCTIONS(ML_MIX_DEFINE)
#undef ML_MIX_DEFINE

bool load()
{
    // A static initializer runs once, so a failure is remembered too and later calls do not retry.
    static const bool loaded = [] {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            SDL_SetError("cannot load SDL_mixer: %s", dlerror());
            return false;
        }
        bool all = true;
        const auto find = [&](auto& fn, const char* symbol) {
            void* p = dlsym(lib, symbol);
            // Copies the pointer's bytes, since dlsym returns an object pointer and the target is
            // a function pointer.
            std::memcpy(&fn, &p, sizeof fn);
            all = all && p != nullptr;
        };
#define ML_MIX_FIND(name) find(name, "Mix_" #name);
        ML_MIX_FUNCTIONS(ML_MIX_FIND)
#undef ML_MIX_FIND
        if (!all) {
            SDL_SetError("the SDL_mixer found lacks functions the game calls (it needs 2.6 or later)");
        }
        return all;
    }();
    return loaded;
}

#else

#define ML_MIX_DEFINE(name) decltype(&::Mix_##name) name = &::Mix_##name;
ML_MIX_FUNCTIONS(ML_MIX_DEFINE)
#undef ML_MIX_DEFINE

bool load()
{
    return true;
}

#endif

} // namespace ml::mix
