// What start-up and a quiet tick cost. Run: ./build/ml_bench
#include "app/headless_host.hpp"
#include "game/game.hpp"
#include "game/state/save_file.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const std::filesystem::path assets = ML_ASSETS_DIR;

// Reading the asset list (and every SVG's size), the settings and all chapter scripts, with their checks.
void load_content(benchmark::State& state)
{
    for (auto _ : state) {
        auto content = ml::game_content::load(assets);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(load_content)->Unit(benchmark::kMillisecond);

// From loaded content to the first scene's objects created.
void start_world(benchmark::State& state)
{
    const auto content = ml::game_content::load(assets);
    const auto dir = std::filesystem::temp_directory_path() / "ml-bench";
    for (auto _ : state) {
        ml::headless_host host(*content, dir);
        benchmark::DoNotOptimize(host.game().ticks());
    }
}
BENCHMARK(start_world)->Unit(benchmark::kMicrosecond);

// One tick of a chapter showing a still line: timers, per-tick updates and the frame's draw list.
void still_line_tick(benchmark::State& state)
{
    const auto content = ml::game_content::load(assets);
    ml::headless_host host(*content, std::filesystem::temp_directory_path() / "ml-bench");
    host.game().jump_to_scene("myroom_chapter_05");
    host.step({ml::input_event::press(400, 60), ml::input_event::release(400, 60)});
    for (auto _ : state) {
        host.step({});
    }
}
BENCHMARK(still_line_tick)->Unit(benchmark::kMicrosecond);

void save_game(benchmark::State& state)
{
    const auto content = ml::game_content::load(assets);
    const auto dir = std::filesystem::temp_directory_path() / "ml-bench";
    std::filesystem::create_directories(dir);
    ml::headless_host host(*content, dir);
    for (auto _ : state) {
        ml::save_game(host.game());
    }
}
BENCHMARK(save_game)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
