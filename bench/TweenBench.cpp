/*
 * Steps 10,000 one-second float tweens to their end on both sides of each iteration, first through
 * engine::World and then through tweeny, and reports the ratio of the two summed times. Building
 * the tweens stays out of both sums, since each clock starts after its own set-up. The sides write
 * to the same array, and each has its own scope, so the World is destroyed before tweeny's clock
 * starts.
 */
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <chrono>
#include <vector>

#include "bench/Figure.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 60;  // 1 s tweens at 60 frames a second

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// 10,000 float tweens stepped through their whole second, with ours and with Debian's tweeny doing
// the same work in the same run. Target: ours at most 1.0x tweeny's time.
void StepFloatTweens(benchmark::State& state, engine::Ease ease) {
    std::vector<float> values(kTweens);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        {
            engine::World world;
            for (float& v : values) {
                v = 0;
                // Both lambdas keep a reference into `values`, so the vector must not be resized
                // while this World is stepping.
                engine::Tweens::To<float>(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetEase(ease);
            }
            auto start = Clock::now();
            for (int f = 0; f < kFrames; ++f) world.Step(1.0 / 60.0);
            ours += Millis(Clock::now() - start);
        }
        benchmark::DoNotOptimize(values.data());
        {
            std::vector<tweeny::tween<float>> tweens;
            tweens.reserve(kTweens);
            for (int i = 0; i < kTweens; ++i) {
                auto t = tweeny::from(0.0f).to(1.0f).during(1000);
                if (ease == engine::Ease::Linear) t.via(tweeny::easing::linear);
                else t.via(tweeny::easing::quadraticOut);
                tweens.push_back(t);
            }
            auto start = Clock::now();
            // tweeny takes a float step as a share of the whole duration, not as milliseconds, so
            // 60 steps of 1/60 cover the tween whatever during() was given.
            for (int f = 0; f < kFrames; ++f)
                for (int i = 0; i < kTweens; ++i) values[i] = tweens[i].step(1.0f / kFrames);
            theirs += Millis(Clock::now() - start);
        }
        benchmark::DoNotOptimize(values.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["tweeny_ms"] = theirs / n;
    bench::Report(state, {"ratio", "x tweeny's time", theirs > 0 ? ours / theirs : 0, 1.0, true, "tweeny ms", theirs / n});
}

void BM_TweenFloatLinear(benchmark::State& state) { StepFloatTweens(state, engine::Ease::Linear); }
void BM_TweenFloatOutQuad(benchmark::State& state) { StepFloatTweens(state, engine::Ease::OutQuad); }
BENCHMARK(BM_TweenFloatLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenFloatOutQuad)->Unit(benchmark::kMillisecond);

}  // namespace
