// Lays out every text of every chapter in the dialogue font with its real
// glyph widths, as the window draws it, and checks that it stays on screen:
// a line of the dialogue box takes at most four lines of the box, no word is
// wider than the box's wrap width, and a choice label fits on its plate.
//   text_fit ASSET_DIR CHAPTER_DIR [SCALE ...]
// Prints the fullest line and the widest label at each scale, then
// "N passed, M failed".
#include "game/chapters/chapter_loader.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The dialogue box: text from y 24, 24 pixels a line, the box ends at 124.
constexpr double box_wrap = 775;
constexpr std::size_t box_lines = 4;
// A choice plate is 300 wide and its label starts 32 past the plate's left edge.
constexpr double label_room = 300 - 32 - 8;

struct texts {
    std::vector<std::pair<std::string, std::string>> lines;  // where, text
    std::vector<std::pair<std::string, std::string>> labels; // where, text
};

texts gather(const ml::chapter_library& library)
{
    texts out;
    const std::string name = "Player";
    for (const ml::chapter_script& s : library.scripts) {
        const auto add = [&](const std::string& where, const ml::story_text& t) {
            if (!t.is_empty()) {
                out.lines.emplace_back(s.file + " " + where, t.render(name));
            }
        };
        const auto add_line = [&](const std::string& where, const ml::story_line& l) {
            add(where, l.text);
            for (const ml::echo_case& e : l.echoes) {
                add(where + " (echo)", e.text);
            }
        };
        for (const auto& [frame, entry] : s.taps) {
            add_line("frame " + std::to_string(frame), entry.line);
            for (const ml::story_line& v : entry.variants) {
                add_line("frame " + std::to_string(frame) + " (variant)", v);
            }
        }
        for (const auto& [frame, reply] : s.replies) {
            for (const ml::story_text& t : reply.texts) {
                add("reply " + std::to_string(frame), t);
            }
        }
        for (const auto& [frame, choice] : s.choices) {
            add("choice " + std::to_string(frame), choice.question);
            for (const ml::choice_option& o : choice.options) {
                out.labels.emplace_back(s.file + " choice " + std::to_string(frame), o.label);
            }
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ASSET_DIR CHAPTER_DIR [SCALE ...]\n", argv[0]);
        return 2;
    }
    const ml::asset_catalog assets = ml::asset_catalog::load(argv[1]);
    const ml::font_asset* font = assets.font_for(ml::asset_role::dialogue);
    const ml::chapter_library library = ml::load_chapters(argv[2], assets);
    if (font == nullptr || !library.errors.empty() || TTF_Init() != 0) {
        std::fprintf(stderr, "text_fit: %s\n",
                     font == nullptr ? "no dialogue font" : !library.errors.empty() ? library.errors.front().c_str()
                                                                                   : TTF_GetError());
        return 1;
    }
    std::vector<double> scales;
    for (int i = 3; i < argc; ++i) {
        scales.push_back(std::atof(argv[i]));
    }
    if (scales.empty()) {
        scales = {1, 1.5, 2.7};
    }
    const texts all = gather(library);
    int passed = 0;
    int failed = 0;
    for (const double scale : scales) {
        const std::string path = (assets.root() / font->file).string();
        TTF_Font* f = TTF_OpenFont(path.c_str(), static_cast<int>(font->size * scale + 0.5));
        if (f == nullptr) {
            std::fprintf(stderr, "text_fit: %s: %s\n", path.c_str(), TTF_GetError());
            return 1;
        }
        const auto measure = [&](std::string_view piece) {
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(f, std::string(piece).c_str(), &w, &h);
            return w / scale;
        };
        std::size_t fullest = 0;
        double widest_label = 0;
        int bad = 0;
        for (const auto& [where, text] : all.lines) {
            const auto lines = ml::layout_lines(text, box_wrap, measure);
            fullest = std::max(fullest, lines.size());
            for (const std::string& l : lines) {
                if (measure(l) > box_wrap) {
                    std::printf("FAIL %s at %.1f: \"%s\" is wider than the box\n", where.c_str(), scale, l.c_str());
                    ++bad;
                }
            }
            if (lines.size() > box_lines) {
                std::printf("FAIL %s at %.1f: %zu lines: %s\n", where.c_str(), scale, lines.size(), text.c_str());
                ++bad;
            }
        }
        for (const auto& [where, label] : all.labels) {
            const double w = measure(label);
            widest_label = std::max(widest_label, w);
            if (w > label_room) {
                std::printf("FAIL %s at %.1f: label \"%s\" is %.0f wide, the plate has %.0f\n", where.c_str(), scale,
                            label.c_str(), w, label_room);
                ++bad;
            }
        }
        std::printf("%s at scale %.1f: %zu texts, fullest %zu of %zu lines; %zu labels, widest %.0f of %.0f\n",
                    font->file.c_str(), scale, all.lines.size(), fullest, box_lines, all.labels.size(), widest_label,
                    label_room);
        TTF_CloseFont(f);
        (bad == 0 ? passed : failed) += 1;
    }
    TTF_Quit();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
