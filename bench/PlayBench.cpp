#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/Figure.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/Sim.h"

namespace {

// A story level as mia-sim plays it (launched with a save at its place, its per-frame event not
// traced), for 60 simulated seconds. Target: at most 0.5 ms of wall time per simulated second.
void PlayFor60s(benchmark::State& state, int place) {
    constexpr double kSeconds = 60;
    const bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim::SimOptions options;
        options.traceFrames = false;
        auto game = std::make_unique<sim::Sim>(options);
        game->SetPref("CurrentLevel", std::to_string(place));
        const auto& build = engine::SceneManager::BuildList();
        if (static_cast<int>(build.size()) < place || !game->LoadSceneNow(build[place - 1])) {
            state.SkipWithError("the level does not load");
            break;
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        game->StepSeconds(kSeconds);
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    engine::Log::SetEcho(echo);
    const double perSecond = state.iterations() ? wall / state.iterations() / kSeconds : 0;
    state.counters["x_real_time"] = perSecond > 0 ? 1000.0 / perSecond : 0;
    bench::Report(state, {"ms_per_sim_s", "ms per simulated s", perSecond, 0.5});
}

void BM_PlayLevel1For60s(benchmark::State& state) { PlayFor60s(state, 1); }
BENCHMARK(BM_PlayLevel1For60s)->Unit(benchmark::kMillisecond)->Iterations(5);

// The heaviest story scene headless: Level22 (place 20), five people, rigid bodies, and boxes
// and bubbles waiting switched off.
void BM_PlayLevel22For60s(benchmark::State& state) { PlayFor60s(state, 20); }
BENCHMARK(BM_PlayLevel22For60s)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
