// Renders SVG files exactly as the game's SDL back-end will (SDL2_image's SVG
// loader), so an artist sees what the game shows. Usage:
//   svg_preview OUT.png SCALE FILE.svg [FILE.svg ...]
// Several files are laid side by side on a grey checker, each at SCALE.
//   svg_preview --icon SIZE OUT.png FILE.svg
// draws one picture at exactly SIZE x SIZE pixels on transparency (a home-screen icon).
//   svg_preview --centre SCALE IMAGE.svg WIDE.svg
// checks that WIDE.svg, drawn at SCALE, holds IMAGE.svg exactly at its centre.
//   svg_preview --top SCALE FILE.svg
// prints the first row of FILE.svg, drawn at SCALE, that shows anything (0 for the top).
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// FILE drawn at w x h as RGBA, or nullptr (IMG_GetError says why).
SDL_Surface* draw_sized(const char* file, int w, int h)
{
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    SDL_Surface* s = rw == nullptr ? nullptr : IMG_LoadSizedSVG_RW(rw, w, h);
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    SDL_Surface* rgba = s == nullptr ? nullptr : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

SDL_Surface* draw(const char* file, double scale)
{
    SDL_Surface* probe = IMG_Load(file);
    if (probe == nullptr) {
        std::fprintf(stderr, "%s: %s\n", file, IMG_GetError());
        return nullptr;
    }
    const int w = static_cast<int>(probe->w * scale);
    const int h = static_cast<int>(probe->h * scale);
    SDL_FreeSurface(probe);
    SDL_Surface* rgba = draw_sized(file, w, h);
    if (rgba == nullptr) {
        std::fprintf(stderr, "%s: %s\n", file, IMG_GetError());
    }
    return rgba;
}

// The rasterizer rounds an antialiased edge a little differently once the
// picture is shifted (a slanted edge of a few pixels, by up to a tenth):
// more than that, or in more than one value in ten thousand, is a different picture.
constexpr int tolerance = 2;
constexpr int edge_rounding = 26;

int check_centre(double scale, const char* image_file, const char* wide_file)
{
    SDL_Surface* image = draw(image_file, scale);
    SDL_Surface* wide = draw(wide_file, scale);
    int status = 1;
    if (image != nullptr && wide != nullptr) {
        const int dx = (wide->w - image->w) / 2;
        if (wide->h != image->h || dx < 0 || (wide->w - image->w) % 2 != 0) {
            std::fprintf(stderr, "%s: %dx%d cannot hold %s (%dx%d) at its centre\n", wide_file, wide->w, wide->h,
                         image_file, image->w, image->h);
        } else {
            long off = 0;
            int worst = 0;
            for (int y = 0; y < image->h; ++y) {
                const auto* a = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
                const auto* b = static_cast<const Uint8*>(wide->pixels) + y * wide->pitch + dx * 4;
                for (int i = 0; i < image->w * 4; ++i) {
                    const int d = std::abs(a[i] - b[i]);
                    worst = d > worst ? d : worst;
                    off += d > tolerance ? 1 : 0;
                }
            }
            std::printf("%s: centre of %s, largest difference %d, %ld values over %d\n", image_file, wide_file, worst,
                        off, tolerance);
            const long values = static_cast<long>(image->w) * image->h * 4;
            status = worst <= edge_rounding && off * 10000 <= values ? 0 : 1;
            if (status != 0) {
                std::fprintf(stderr, "%s: its centre is not %s\n", wide_file, image_file);
            }
        }
    }
    SDL_FreeSurface(image);
    SDL_FreeSurface(wide);
    return status;
}

int print_top(double scale, const char* file)
{
    SDL_Surface* s = draw(file, scale);
    if (s == nullptr) {
        return 1;
    }
    int top = s->h;
    for (int y = 0; y < s->h && top == s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                top = y;
                break;
            }
        }
    }
    std::printf("%d\n", top);
    SDL_FreeSurface(s);
    return 0;
}

} // namespace

int draw_icon(int size, const char* out, const char* file)
{
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "--icon takes a size of 16 to 4096 pixels\n");
        return 2;
    }
    SDL_Surface* rgba = draw_sized(file, size, size);
    if (rgba == nullptr || rgba->w != size || rgba->h != size) {
        std::fprintf(stderr, "%s: cannot draw it at %d x %d: %s\n", file, size, size, IMG_GetError());
        SDL_FreeSurface(rgba);
        return 1;
    }
    const int ok = IMG_SavePNG(rgba, out);
    if (ok != 0) {
        std::fprintf(stderr, "%s: %s\n", out, IMG_GetError());
    }
    SDL_FreeSurface(rgba);
    return ok == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "--icon") {
        return draw_icon(std::atoi(argv[2]), argv[3], argv[4]);
    }
    if (argc == 5 && std::string_view(argv[1]) == "--centre") {
        return check_centre(std::atof(argv[2]), argv[3], argv[4]);
    }
    if (argc == 4 && std::string_view(argv[1]) == "--top") {
        return print_top(std::atof(argv[2]), argv[3]);
    }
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
