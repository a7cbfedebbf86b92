#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/store/Prefs.h"

namespace {

// One committed write to a store on disk: what a save costs the game.
void BM_PrefsSetInt(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("mia-prefs-bench-" + std::to_string(std::random_device{}()));
    if (!engine::Prefs::Open(folder)) {
        state.SkipWithError("could not open a store on disk");
        return;
    }
    int value = 0;
    for (auto _ : state) engine::Prefs::SetInt("level", ++value);
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSetInt);

}  // namespace
