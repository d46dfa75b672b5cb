// Rasterizes the game's SVG icon into a square PNG with transparency, with the
// same SVG loader the game draws with. Usage: icon_png OUT.png SIZE FILE.svg
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE FILE.svg\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "icon_png: size must be 1 to 4096 pixels, not %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[3], "rb");
    SDL_Surface* drawn = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (drawn == nullptr) {
        std::fprintf(stderr, "icon_png: cannot read %s: %s\n", argv[3], rw ? IMG_GetError() : SDL_GetError());
        return 1;
    }
    // Onto an exact square, centred, in case the SVG is not square.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_Rect at{(size - drawn->w) / 2, (size - drawn->h) / 2, drawn->w, drawn->h};
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(drawn, nullptr, out, &at);
    SDL_FreeSurface(drawn);
    const int saved = IMG_SavePNG(out, argv[1]);
    SDL_FreeSurface(out);
    if (saved != 0) {
        std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    return 0;
}
