// What loading and saving a save file costs as it grows: a hand-edited or
// foreign file may hold many keys beyond the 25 of the record. Both must stay
// linear in the number of keys. Run: ./build/ml_bench --benchmark_filter=save_file
#include "app/headless_host.hpp"
#include "game/game.hpp"
#include "game/state/save_file.hpp"
#include "game/state/store.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// A save file of the record's keys and `extra` keys more, in section save1.
std::filesystem::path big_save(long extra)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ml-bench-save-" + std::to_string(extra));
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / ml::save_file_name, std::ios::binary | std::ios::trunc);
    out << "[save1]\nplayer_name=\"Ana\"\ncurrent_chapter=4\n";
    for (long i = 0; i < extra; ++i) {
        out << "extra_key_" << i << "=" << i << "\n";
    }
    return dir;
}

const ml::game_content& content()
{
    static const auto c = ml::game_content::load(ML_ASSETS_DIR);
    return *c;
}

void save_file_load(benchmark::State& state)
{
    const auto dir = big_save(state.range(0));
    ml::headless_host host(content(), dir);
    for (auto _ : state) {
        ml::load_game(host.game());
        benchmark::DoNotOptimize(ml::game_store(host.game()).current_chapter);
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(save_file_load)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();

void save_file_save(benchmark::State& state)
{
    const auto dir = big_save(state.range(0));
    ml::headless_host host(content(), dir);
    for (auto _ : state) {
        ml::save_game(host.game());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(save_file_save)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
