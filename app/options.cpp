/*
 * Turns command-line arguments into a plain options value, finds default folders on disk and
 * orders checker messages. Parsing touches no file: it stores what was typed and stops at the
 * first mistake, leaving the options before it set, so a caller has to look at error before using
 * the rest. The folder functions probe for marker files through the error_code overloads, so a
 * place that cannot be examined counts as not found instead of throwing.
 */
#include "app/options.hpp"

#include <algorithm>

namespace ml {

// A const at namespace scope is private to its file unless declared extern first, so this
// definition needs the header included above it.
const char* const usage_text =
    "usage: midnight-letters [options]\n"
    "  (no option)            play in a window\n"
    "  --fullscreen           start full screen (F11 switches at any time)\n"
    "  --show-ads             show a stand-in card wherever a full-screen advert would appear\n"
    "  --script FILE          play FILE's driver commands in the window (shot FILE.png saves the screen)\n"
    "  --shots DIR            the folder shot FILE writes in (default: the current folder); nowhere else\n"
    "  --headless             read driver commands from standard input, print JSON lines, no window\n"
    "  --data-dir DIR         keep savegame.ini in DIR instead of the game's storage folder\n"
    "  --assets DIR           read the game's assets from DIR instead of the one beside the program\n"
    "  --check [FILE...]      check the chapter scripts (all of them, or these files) and the assets\n"
    "  --contact-sheet FILE   draw every sprite and backdrop with its name onto one PNG\n"
    "  --record FILE          write every input of the session to FILE as driver commands, to replay\n"
    "                         with --headless --data-dir DIR < FILE or --script FILE\n"
    "  --chapters DIR         read the chapter scripts from DIR, again whenever one is saved (and on F5)\n"
    "  --warp FILE:LINE       start at that line of a chapter script (or FILE@LABEL), the store as a new\n"
    "                         game's way to it leaves it; with its own save folder unless --data-dir\n"
    "  --warp-choices LIST    the options that way takes: harbour=b,winter_ball=a, or b,a in order (else a)\n"
    "  --force                replay a recording even though it was made against other chapter scripts\n"
    "  --stats                print lines, words and reading time per chapter and for the whole game\n"
    "  --map DIR              draw the story's flow, a page a chapter and one for the game, into DIR\n"
    "  --help                 show this text\n";

std::filesystem::path default_asset_root(const std::filesystem::path& program_dir,
                                         const std::filesystem::path& installed)
{
    const std::filesystem::path beside = program_dir / "assets";
    std::error_code ec;
    // The test is for assets.txt and not for the folder, so an empty assets folder does not hide
    // the installed one.
    if (std::filesystem::exists(beside / "assets.txt", ec)) {
        return beside;
    }
    // Normalising works on the text alone: /usr/bin with ../share/game gives /usr/share/game. An
    // absolute installed path replaces the program's folder, as operator/ does.
    const std::filesystem::path shared = (program_dir / installed).lexically_normal();
    if (std::filesystem::exists(shared / "assets.txt", ec)) {
        return shared;
    }
    return beside;
}

std::optional<std::filesystem::path> source_chapters(const std::filesystem::path& current_dir,
                                                     const std::filesystem::path& program_dir)
{
    std::error_code ec;
    // The current folder wins when both qualify. Both marker files are needed, so some other
    // project with a CMakeLists.txt is passed over.
    for (const std::filesystem::path& tree : {current_dir, program_dir.parent_path()}) {
        if (std::filesystem::exists(tree / "CMakeLists.txt", ec) &&
            std::filesystem::exists(tree / "game/chapters/README.md", ec)) {
            return (tree / "game/chapters").lexically_normal();
        }
    }
    return std::nullopt;
}

void sort_by_file_and_line(std::vector<std::string>& messages)
{
    struct where {
        bool has_line = false;
        std::string file;
        long line = 0;
    };
    const auto where_of = [](const std::string& m) {
        // The first ":N:" with N all digits ends the file's name.
        for (std::size_t colon = m.find(':'); colon != std::string::npos; colon = m.find(':', colon + 1)) {
            std::size_t end = colon + 1;
            while (end < m.size() && m[end] >= '0' && m[end] <= '9') {
                ++end;
            }
            // end - colon is the number of digits plus one, so this takes one to eight digits; the
            // cap keeps std::stol from overflowing and throwing.
            if (end > colon + 1 && end < m.size() && m[end] == ':' && end - colon < 10) {
                return where{true, m.substr(0, colon), std::stol(m.substr(colon + 1, end - colon - 1))};
            }
        }
        return where{};
    };
    // Lines compare as numbers, so a.txt:2 comes before a.txt:10, and both before b.txt:1. Two
    // messages without a line compare as equal, and the stable sort keeps them in their given
    // order.
    std::stable_sort(messages.begin(), messages.end(), [&](const std::string& a, const std::string& b) {
        const where x = where_of(a);
        const where y = where_of(b);
        if (x.has_line != y.has_line) {
            return x.has_line;
        }
        return x.has_line && (x.file != y.file ? x.file < y.file : x.line < y.line);
    });
}

options parse_options(const std::vector<std::string>& args)
{
    options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument even if it starts with --, and moves i past it so the loop does
        // not read it as an option. If there is none, it sets the error and leaves into alone. The
        // name a stays bound to the option when i moves.
        auto value = [&](std::optional<std::filesystem::path>& into) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return;
            }
            into = args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check") {
            o.check = true;
            // Files run up to the next argument with two dashes: --check a.txt b.txt --stats gives
            // two files, then the stats option. With no file, check_files stays empty.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                o.check_files.emplace_back(args[++i]);
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--show-ads") {
            o.show_ads = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir") {
            value(o.data_dir);
        } else if (a == "--assets") {
            value(o.assets_dir);
        } else if (a == "--script") {
            value(o.script);
        } else if (a == "--shots") {
            value(o.shots);
        } else if (a == "--contact-sheet") {
            value(o.contact_sheet);
        } else if (a == "--record") {
            value(o.record);
        } else if (a == "--chapters") {
            value(o.chapters_dir);
        } else if (a == "--warp" || a == "--warp-choices") {
            // These two are kept as text, not as paths, so value fills a temporary and the member
            // is set only when a value was there.
            std::optional<std::filesystem::path> v;
            value(v);
            if (v) {
                (a == "--warp" ? o.warp : o.warp_choices) = v->string();
            }
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--map") {
            value(o.map_dir);
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) {
            break;
        }
    }
    return o;
}

} // namespace ml
