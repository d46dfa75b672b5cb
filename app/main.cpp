#include "app/headless_host.hpp"
#include "app/input_recorder.hpp"
#include "app/map_command.hpp"
#include "app/options.hpp"
#include "app/script_driver.hpp"
#include "app/warp.hpp"
#include "game/chapters/story_stats.hpp"
#include "game/game.hpp"
#include "game/live_reload.hpp"
#include "game/runtime/regular_file.hpp"
#include "game/state/save_file.hpp"
#include "platform/headless/ogg_length.hpp"
#include "platform/sdl/asset_check.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <map>
#include <sstream>
#include <unistd.h>

#ifndef ML_VERSION
#define ML_VERSION "unknown"
#endif

// The installed data folder as seen from the installed program's folder.
#ifndef ML_DATA_FROM_BIN
#define ML_DATA_FROM_BIN "../share/midnight-letters"
#endif

namespace {

std::filesystem::path program_dir(const char* argv0)
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0).parent_path() : exe.parent_path();
}

// Whether the build's copy of the scripts is not what was checked: the game as built would play other text.
bool build_copy_differs(const std::filesystem::path& checked, const std::filesystem::path& copy)
{
    std::error_code ec;
    if (std::filesystem::equivalent(checked, copy, ec)) {
        return false;
    }
    const auto names = [](const std::filesystem::path& dir) {
        std::map<std::string, std::string> out;
        std::error_code e;
        for (const auto& entry : std::filesystem::directory_iterator(dir, e)) {
            if (entry.path().extension() == ".txt") {
                out[entry.path().filename().string()] = ml::read_regular_file(entry.path(), ml::script_size_limit).text.value_or("");
            }
        }
        return out;
    };
    return names(checked) != names(copy);
}

int check(const ml::options& o, const ml::game_content& content, const std::filesystem::path& asset_root)
{
    std::vector<std::string> errors = content.errors;
    std::vector<std::string> warnings = content.chapters.warnings;
    std::size_t scripts = content.chapters.scripts.size();
    std::string read_from = " in " + content.chapters_dir.string();
    ml::game_content checked = content;
    if (!o.check_files.empty()) {
        // These files stand in for the installed scripts of the same chapter (or join them), and
        // the whole game is cross-checked with them, so that a script naming a missing scene fails.
        const auto lib = ml::load_chapter_files(o.check_files, content.assets);
        for (const ml::chapter_script& s : lib.scripts) {
            auto& all = checked.chapters.scripts;
            const auto same = std::find_if(all.begin(), all.end(),
                                           [&](const ml::chapter_script& c) { return c.object_name == s.object_name; });
            same != all.end() ? void(*same = s) : all.push_back(s);
        }
        errors = content.assets.errors();
        errors.insert(errors.end(), content.config.errors.begin(), content.config.errors.end());
        errors.insert(errors.end(), lib.errors.begin(), lib.errors.end());
        const auto cross = ml::check_game(checked);
        errors.insert(errors.end(), cross.begin(), cross.end());
        scripts = lib.scripts.size();
        warnings = lib.warnings;
        read_from = o.check_files.size() == 1 ? " (" + o.check_files.front().string() + ")" : " (the files given)";
    }
    // Every file must load the way the window will load it.
    const auto load_errors = ml::check_assets_load(content.assets);
    errors.insert(errors.end(), load_errors.begin(), load_errors.end());
    const auto length_errors = ml::check_sound_lengths(content.assets);
    errors.insert(errors.end(), length_errors.begin(), length_errors.end());
    // Errors and warnings of a file together, in the order of its lines.
    std::vector<std::string> messages = errors;
    messages.insert(messages.end(), warnings.begin(), warnings.end());
    ml::sort_by_file_and_line(messages);
    for (const std::string& m : messages) {
        std::cerr << m << '\n';
    }
    if (!errors.empty()) {
        std::cerr << errors.size() << (errors.size() == 1 ? " error" : " errors")
                  << (warnings.empty() ? "" : ", " + std::to_string(warnings.size()) + " warning(s)")
                  << "; the chapter scripts checked are those" << read_from << '\n';
        return 1;
    }
    std::cout << "ok: " << scripts << " chapter scripts" << read_from << ", " << content.assets.sprites().size()
              << " sprites, " << content.assets.sounds().size() << " sounds, " << content.assets.fonts().size()
              << " fonts checked" << (warnings.empty() ? "" : ", " + std::to_string(warnings.size()) + " warning(s)")
              << '\n';
    if (o.check_files.empty() && build_copy_differs(content.chapters_dir, asset_root / "chapters")) {
        std::cout << "note: the game as built plays its own copy, " << (asset_root / "chapters").string()
                  << ", which differs; build again (or play with --chapters " << content.chapters_dir.string()
                  << ") to see these\n";
    }
    return 0;
}

// The game in a window: played, or driven by a --script, or drawing the contact sheet.
// A save folder of the warp's own, so that playing on from the line never touches the player's save.
std::optional<std::filesystem::path> make_warp_dir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "midnight-letters-warp-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

struct warp_plan {
    ml::warp_place place;
    ml::warp_picks picks;
    std::optional<std::filesystem::path> own_dir; // made for the warp, removed at the end
};

void remove_warp_dir(const std::optional<warp_plan>& warp)
{
    if (warp && warp->own_dir) {
        std::error_code ec;
        std::filesystem::remove_all(*warp->own_dir, ec);
    }
}

// The window's game at the warp's line: the way to the chapter is played on the
// recording back-end, which is quick, and the chapter itself in the window, so
// its backdrop, music and lines read stand as they would.
bool warp_window(ml::sdl_host& host, const ml::game_content& content, warp_plan& plan,
                 const std::filesystem::path& save_dir)
{
    std::string error;
    ml::headless_host scout(content, save_dir / "way");
    bool ok = ml::play_to(scout, plan.place, plan.picks, true, error);
    if (ok) {
        ml::game_store(host.game()) = ml::game_store(scout.game());
        const std::string out = ml::run_command(host, "scene " + plan.place.script->scene, 0);
        ok = !out.starts_with("{\"error\"") && ml::play_to(host, plan.place, plan.picks, false, error, false);
        error = ok || !error.empty() ? error : "--warp: " + out;
    }
    if (!ok) {
        std::cerr << "midnight-letters: " << error << '\n';
    }
    return ok;
}

// The window's back-end: where it keeps the player's files, and how it runs.
ml::sdl_host_options window_options(const ml::options& o, const std::optional<std::filesystem::path>& data_dir)
{
    return ml::sdl_host_options{o.show_ads, data_dir, "Vantor", "Midnight Letters", ml::save_file_name, {}, {}};
}

// The folder the game keeps its save and preferences in: --data-dir, else the
// current folder headless, else the one the window's back-end keeps them in.
std::filesystem::path players_data_dir(const ml::options& o)
{
    if (o.data_dir) {
        return *o.data_dir;
    }
    if (o.headless) {
        return std::filesystem::current_path();
    }
    return ml::sdl_data_dir(window_options(o, std::nullopt));
}

// A recording truncates its file before the game reads the save, so it may not
// be one of the player's files. The current folder of a headless run is shared
// with everything else there: only the game's own .ini files count in it.
bool records_over_players_data(const std::filesystem::path& record, const ml::options& o)
{
    const std::filesystem::path dir = players_data_dir(o);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::absolute(record, ec).parent_path();
    if (ec || !std::filesystem::equivalent(parent, dir, ec)) {
        return false;
    }
    const bool whole_folder = o.data_dir.has_value() || !o.headless;
    return whole_folder || record.extension() == ".ini";
}

// A recording that could not be written whole (a full disk) is an error, not a success.
bool recording_kept(std::ofstream& file, const ml::options& o)
{
    if (!o.record) {
        return true;
    }
    file.flush();
    if (!file) {
        std::cerr << "midnight-letters: cannot write the recording " << o.record->string() << '\n';
        return false;
    }
    return true;
}

int run_window(const ml::options& o, ml::game_content& content, ml::input_recorder* recorder,
               std::optional<warp_plan>& warp)
{
    std::string error;
    const auto window = ml::sdl_window::open({"Midnight Letters", o.fullscreen}, error);
    if (!window) {
        std::cerr << "midnight-letters: " << error << '\n';
        return 1;
    }
    std::optional<std::filesystem::path> data_dir = o.data_dir;
    if (warp && !data_dir) {
        data_dir = warp->own_dir;
    }
    ml::sdl_host_options options = window_options(o, data_dir);
    if (o.shots) {
        options.shots = *o.shots;
    }
    options.open_links = !o.script;
    if (ml::sdl_platform::can_reload_scripts()) {
        options.reload = [&content](ml::world& w) { return ml::reload_chapters(content, w); };
        // A writer's folder is watched: a saved script is read again as if F5 were pressed.
        options.watch = o.chapters_dir;
    }
    ml::sdl_host host(*window, content.assets, options,
                      [&content](const ml::services& s) { return ml::make_world(content, s); });
    if (o.contact_sheet) {
        return host.contact_sheet(*o.contact_sheet);
    }
    if (warp && !warp_window(host, content, *warp, *data_dir)) {
        remove_warp_dir(warp);
        return 1;
    }
    // A file is read whole (and held to a size); a pipe is read as it comes,
    // so that a writer's tool can drive the window. Nothing else is read.
    std::istringstream script_text;
    std::ifstream script_pipe;
    std::istream* script = &script_text;
    if (o.script) {
        std::error_code ec;
        if (std::filesystem::status(*o.script, ec).type() == std::filesystem::file_type::fifo) {
            script_pipe.open(*o.script);
            script = &script_pipe;
        } else if (const ml::file_read text = ml::read_regular_file(*o.script, ml::script_size_limit); text.text) {
            script_text.str(*text.text);
        } else {
            std::cerr << "midnight-letters: cannot read " << o.script->string() << ": " << text.error << '\n';
            return 1;
        }
        if (!*script) {
            std::cerr << "midnight-letters: cannot read " << o.script->string() << '\n';
            return 1;
        }
    }
    if (recorder != nullptr) {
        recorder->start(host.save_text(), ml::stamp_lines(ml::stamp_scripts(ML_VERSION, content.chapters_dir)));
        if (o.show_ads) {
            // The card's taps never reach the game, so they are not in the file; a replay
            // with the card would lose the next tap to it.
            recorder->comment("recorded with --show-ads: replay without it");
        }
        host.set_recorder(recorder);
    }
    int code = 0;
    if (o.script) {
        // Only a replay compares the scripts with the recording's stamp: playing reads them once, not twice.
        ml::replay_check check(ml::stamp_scripts(ML_VERSION, content.chapters_dir));
        code = ml::run_script(host, *script, std::cout, &check, o.force) == 0 ? 0 : 1;
    } else {
        code = host.play();
    }
    if (recorder != nullptr) {
        recorder->finish();
    }
    remove_warp_dir(warp);
    if (o.script) {
        return code;
    }
    // Every save is on disk, whole, from the moment it is made: tearing down the
    // sound device, the renderer and the window would only keep a closed game's
    // process around (stopping the sound thread alone waits out a buffer or two).
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}

} // namespace

int main(int argc, char** argv)
{
    const ml::options o = ml::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!o.error.empty()) {
        std::cerr << "midnight-letters: " << o.error << "\n" << ml::usage_text;
        return 2;
    }
    if (o.help) {
        std::cout << ml::usage_text;
        return 0;
    }
    const std::filesystem::path assets =
        o.assets_dir.value_or(ml::default_asset_root(program_dir(argv[0]), ML_DATA_FROM_BIN));
    std::optional<std::filesystem::path> chapters = o.chapters_dir;
    if (o.check && !chapters && o.check_files.empty()) {
        // A check run from a source tree reads the scripts being edited, not the build's copy.
        chapters = ml::source_chapters(std::filesystem::current_path(), program_dir(argv[0]));
    }
    const auto content = ml::game_content::load(assets, chapters);
    if (o.check) {
        return check(o, *content, assets);
    }
    if (!content->errors.empty()) {
        for (const std::string& e : content->errors) {
            std::cerr << e << '\n';
        }
        std::cerr << "midnight-letters: cannot start: " << content->errors.size()
                  << " problem(s) with the game's files (see above)\n";
        return 1;
    }
    if (o.map_dir) {
        return ml::write_story_map(*o.map_dir, content->chapters.scripts, std::cout, std::cerr);
    }
    if (o.stats) {
        std::cout << ml::stats_report(ml::measure_game(content->chapters.scripts));
        return 0;
    }
    std::optional<warp_plan> warp;
    if (o.warp_choices && !o.warp) {
        std::cerr << "midnight-letters: --warp-choices goes with --warp\n";
        return 2;
    }
    if (o.warp) {
        std::string error;
        const auto target = ml::parse_warp(*o.warp, error);
        const auto place = target ? ml::find_warp(*target, content->chapters.scripts, error) : std::nullopt;
        const auto picks = o.warp_choices ? ml::parse_warp_choices(*o.warp_choices, error) : ml::warp_picks{};
        if (!place || !picks) {
            std::cerr << "midnight-letters: " << error << '\n';
            return 2;
        }
        if (o.record) {
            std::cerr << "midnight-letters: --warp cannot be recorded: a recording starts from a save file\n";
            return 2;
        }
        warp = warp_plan{*place, *picks, std::nullopt};
        if (!o.data_dir) {
            warp->own_dir = make_warp_dir();
            if (!warp->own_dir) {
                std::cerr << "midnight-letters: --warp: cannot make a save folder of its own; give --data-dir DIR\n";
                return 1;
            }
        }
    }
    std::ofstream record_file;
    std::optional<ml::input_recorder> recorder;
    if (o.record) {
        std::error_code ec;
        if (o.script && std::filesystem::equivalent(*o.script, *o.record, ec)) {
            std::cerr << "midnight-letters: --record would overwrite the --script file " << o.record->string() << '\n';
            return 2;
        }
        if (records_over_players_data(*o.record, o)) {
            std::cerr << "midnight-letters: --record would overwrite the player's data: " << o.record->string()
                      << " is in the save folder; record somewhere else\n";
            return 2;
        }
        record_file.open(*o.record, std::ios::binary | std::ios::trunc);
        if (!record_file) {
            std::cerr << "midnight-letters: cannot write " << o.record->string() << '\n';
            return 1;
        }
        recorder.emplace(record_file);
    }
    if (o.headless) {
        // The recording back-end times every sound by its length: one it cannot read is refused here.
        if (const auto bad = ml::check_sound_lengths(content->assets); !bad.empty()) {
            for (const std::string& e : bad) {
                std::cerr << e << '\n';
            }
            std::cerr << "midnight-letters: cannot start: " << bad.size() << " sound file(s) without a length\n";
            return 1;
        }
        const std::filesystem::path data =
            o.data_dir.value_or(warp && warp->own_dir ? *warp->own_dir : std::filesystem::current_path());
        ml::headless_host host(*content, data);
        if (warp) {
            std::string error;
            const bool there = ml::play_to(host, warp->place, warp->picks, false, error);
            if (!there) {
                std::cerr << "midnight-letters: " << error << '\n';
                remove_warp_dir(warp);
                return 1;
            }
        }
        if (recorder) {
            recorder->start(host.save_text(), ml::stamp_lines(ml::stamp_scripts(ML_VERSION, content->chapters_dir)));
            host.set_recorder(&*recorder);
        }
        ml::replay_check check(ml::stamp_scripts(ML_VERSION, content->chapters_dir));
        ml::run_script(host, std::cin, std::cout, &check, o.force);
        if (recorder) {
            recorder->finish();
        }
        remove_warp_dir(warp);
        if (!recording_kept(record_file, o)) {
            return 1;
        }
        return check.refused ? 1 : 0;
    }
    const int status = run_window(o, *content, recorder ? &*recorder : nullptr, warp);
    return recording_kept(record_file, o) ? status : 1;
}
