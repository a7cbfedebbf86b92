#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// A typical scene component: it moves every frame and keeps a routine waiting.
class Spinner : public engine::Component {
public:
    float period = 0.5f;
    float angle = 0;
    int pulses = 0;

    void Start() override { StartRoutine(Pulse()); }
    void Update() override { angle += 90.0f * engine::Time::deltaTime; }

private:
    engine::Routine Pulse() {
        for (;;) {
            co_await engine::WaitSeconds(period);
            ++pulses;
        }
    }
};

// One frame of a World holding 1,000 such objects.
void BM_WorldFrame1000(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* spinner = engine::Object::Create("spinner" + std::to_string(i))->AddComponent<Spinner>();
        spinner->period = 0.25f + 0.01f * static_cast<float>(i % 50);  // not all due in the same frame
    }
    world.Step();  // starts them; every routine is waiting from here on
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WorldFrame1000);

}  // namespace
