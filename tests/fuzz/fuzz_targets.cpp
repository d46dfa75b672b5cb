#include "tests/fuzz/fuzz_targets.hpp"

#include "app/headless_host.hpp"
#include "app/script_driver.hpp"
#include "game/chapters/chapter_loader.hpp"
#include "game/game.hpp"
#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/ini_document.hpp"
#include "game/runtime/text_scan.hpp"
#include "game/runtime/utf8.hpp"
#include "platform/headless/ogg_length.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace ml::fuzz {

namespace {

void require(bool ok)
{
    if (!ok) {
        __builtin_trap();
    }
}

const game_content& content()
{
    static const std::unique_ptr<game_content> c = game_content::load(ML_ASSETS_DIR);
    return *c;
}

// The reader, and the writer: whatever it reads is written again the same way,
// and any text or finite number written reads back exactly.
void ini(std::string_view input)
{
    const ini_document doc = ini_document::parse(input);
    const std::string once = doc.serialise();
    require(ini_document::parse(once).serialise() == once);

    double number = 0;
    if (input.size() >= sizeof number) {
        std::memcpy(&number, input.data(), sizeof number);
    }
    ini_document written = doc;
    written.set_text("save1", "player_name", input);
    if (std::isfinite(number)) {
        written.set_number("save1", "gpa", number);
    }
    const ini_document back = ini_document::parse(written.serialise());
    require(back.value("save1", "player_name") == std::string(input));
    if (std::isfinite(number)) {
        require(back.number("save1", "gpa") == number);
    }
}

void chapter(std::string_view input)
{
    const chapter_load r = parse_chapter(input, "fuzz.txt", content().assets);
    // A script comes only without errors, and every error names the file.
    require(!r.script || r.errors.empty());
    for (const std::string& e : r.errors) {
        require(e.starts_with("fuzz.txt"));
    }
}

void assets(std::string_view input)
{
    asset_catalog::parse(input, ML_ASSETS_DIR, "assets.txt");
}

// A fresh game for every input, in a save folder of this process's own.
void driver(std::string_view input)
{
    // Long runs of ticks find nothing new and only slow the search.
    for (std::string_view line : split_lines(input)) {
        const std::size_t at = line.find("tick");
        if (at != std::string_view::npos) {
            std::istringstream words{std::string(line.substr(at + 4))};
            long long n = 0;
            if (words >> n && n > 600) {
                return;
            }
        }
    }
    // One scratch save folder a process, a name nobody made before us, gone at exit.
    struct scratch {
        std::filesystem::path path;
        scratch()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "ml-fuzz-driver-XXXXXX").string();
            require(::mkdtemp(pattern.data()) != nullptr);
            path = pattern;
        }
        ~scratch()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const scratch made;
    const std::filesystem::path& dir = made.path;
    std::error_code ec;
    std::filesystem::remove(dir / "savegame.ini", ec);
    headless_host host(content(), dir);
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    run_script(host, in, out);
    require(utf8::is_valid(out.str()));
}

void ogg(std::string_view input)
{
    const auto seconds = ogg_vorbis_seconds(input);
    require(!seconds || (*seconds > 0 && *seconds <= 24 * 60 * 60));
}

void svg(std::string_view input)
{
    const auto size = svg_size(input);
    require(!size || (size->first > 0 && size->second > 0));
}

constexpr std::array<target, 6> all{{
    {"ini", ini},
    {"chapter", chapter},
    {"assets", assets},
    {"driver", driver},
    {"ogg", ogg},
    {"svg", svg},
}};

} // namespace

std::span<const target> targets()
{
    return all;
}

const target* find_target(std::string_view name)
{
    for (const target& t : all) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace ml::fuzz
