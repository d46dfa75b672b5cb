// Renders SVG files exactly as the game's SDL back-end will (SDL2_image's SVG
// loader), so an artist sees what the game shows. Usage:
//   svg_preview OUT.png SCALE FILE.svg [FILE.svg ...]
// Several files are laid side by side on a grey checker, each at SCALE.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png SCALE FILE.svg [FILE.svg ...]\n", argv[0]);
        return 2;
    }
    const double scale = std::atof(argv[2]);
    std::vector<SDL_Surface*> parts;
    int total_w = 0;
    int max_h = 0;
    for (int i = 3; i < argc; ++i) {
        SDL_Surface* probe = IMG_Load(argv[i]);
        if (probe == nullptr) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        const int w = static_cast<int>(probe->w * scale);
        const int h = static_cast<int>(probe->h * scale);
        SDL_FreeSurface(probe);
        SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (s == nullptr) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        parts.push_back(s);
        total_w += s->w + 8;
        if (s->h > max_h) {
            max_h = s->h;
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, total_w, max_h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < max_h; y += 16) {
        for (int x = 0; x < total_w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            SDL_FillRect(out, &r, dark ? SDL_MapRGB(out->format, 90, 90, 90) : SDL_MapRGB(out->format, 120, 120, 120));
        }
    }
    int x = 0;
    for (SDL_Surface* s : parts) {
        SDL_Rect dst{x, 0, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        x += s->w + 8;
        SDL_FreeSurface(s);
    }
    if (IMG_SavePNG(out, argv[1]) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(out);
    return 0;
}
