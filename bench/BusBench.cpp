/*
 * Measures what one raise on the event bus costs when 100 components listen, with the world and
 * its listeners built before the timed loop so that only the raise is counted.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/Events.h"

namespace {

class BusListener : public engine::Component {
public:
    int heard = 0;
    void OnTouch(const engine::Boxed& payload) { heard += payload.AsInt(); }
};

// One raise heard by 100 components: a touch event in a busy scene.
void BM_BusRaise100(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        auto* l = engine::Object::Create("listener " + std::to_string(i))->AddComponent<BusListener>();
        QZGameBase::Events::AddEvent(QZGameBase::EventName::TouchBegin,
                                     QZGameBase::Events::Listener::Bind(l, &BusListener::OnTouch, "OnTouch"));
    }
    const engine::Boxed finger(1);
    for (auto _ : state) {
        QZGameBase::Events::InvokeEvent(QZGameBase::EventName::TouchBegin, finger);
        benchmark::ClobberMemory();
    }
    // Items are deliveries, not raises: 1000 iterations count as 100000 items.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BusRaise100);

}  // namespace
