/*
 * Test-loads the catalog's sprite images, then its fonts, then its sounds, releases each at once
 * and gathers a message for each that does not load, so one run can report many. If SDL or SDL_ttf
 * does not start, that message alone is returned. Sounds need two more steps first: the mixer
 * loaded and an audio device opened.
 */
#include "platform/sdl/asset_check.hpp"

#include "platform/sdl/mixer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace ml {

std::vector<std::string> check_assets_load(const asset_catalog& assets)
{
    std::vector<std::string> errors;
    // Set before SDL_Init, which picks the audio driver; the dummy one needs no sound hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        return {std::string("cannot start SDL to load the assets: ") + SDL_GetError()};
    }
    for (const auto& [name, s] : assets.sprites()) {
        for (const std::string& file : s.files) {
            const std::string path = (assets.root() / file).string();
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* image = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
            if (rw != nullptr) {
                // The SVG loader leaves the stream open, so it is closed here whether or not the
                // image decoded.
                SDL_RWclose(rw);
            }
            if (image == nullptr) {
                errors.push_back(path + ": sprite " + name + " does not load: " + IMG_GetError());
            }
            SDL_FreeSurface(image);
        }
    }
    for (const auto& [name, f] : assets.fonts()) {
        TTF_Font* font = TTF_OpenFont((assets.root() / f.file).c_str(), 20);
        if (font == nullptr) {
            errors.push_back((assets.root() / f.file).string() + ": font " + name + " does not load");
        }
        TTF_CloseFont(font);
    }
    // Comes before every other mix call, whose pointers may be null until it succeeds.
    if (!mix::load()) {
        errors.push_back(std::string("the sounds cannot be checked: ") + SDL_GetError());
    } else if (mix::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) {
        for (const auto& [name, snd] : assets.sounds()) {
            const std::string path = (assets.root() / snd.file).string();
            Mix_Music* music = mix::LoadMUS(path.c_str());
            if (music == nullptr) {
                errors.push_back(path + ": sound " + name + " does not load: " + SDL_GetError());
            }
            mix::FreeMusic(music);
        }
        mix::CloseAudio();
    }
    TTF_Quit();
    SDL_Quit();
    return errors;
}

} // namespace ml
