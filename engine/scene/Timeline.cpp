#include "engine/scene/Timeline.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT(TimelineEntry, FIELDS(at, call, activate, on), OPTIONAL(activate))
REFLECT(Timeline, FIELDS(entries, realTime))

namespace {
// Clock comparisons allow the same slack as the scheduler's waits.
constexpr double kEpsilon = 1e-6;

bool HasCall(const Binding& b) { return !b.component.empty() || !b.method.empty(); }
}  // namespace

void Timeline::Start() { StartRoutine(Play()); }

Routine Timeline::Play() {
    // Entry times count from the start on the double clock, not by adding up waits, so an entry
    // lands on the same frame however many come before it.
    const bool real = realTime;
    const double origin = real ? Time::unscaledTimeExact : Time::timeExact;
    auto now = [real] { return real ? Time::unscaledTimeExact : Time::timeExact; };

    // Sorted indices rather than a sorted copy: bindings hold handles, and an entry may change
    // the list it is read from (a call can destroy this object).
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return entries[a].at < entries[b].at; });
    std::vector<TimelineEntry> plan;
    plan.reserve(order.size());
    for (size_t i : order) plan.push_back(entries[i]);

    for (const TimelineEntry& entry : plan) {
        const double due = origin + std::max(0.0, static_cast<double>(entry.at));
        if (now() < due - kEpsilon) co_await WaitUntil([now, due] { return now() >= due - kEpsilon; });
        // An earlier entry of the same frame may have switched this object off or destroyed it.
        if (isDestroying() || !gameObject().activeInHierarchy()) co_return;
        Run(entry);
    }
}

void Timeline::Run(const TimelineEntry& entry) {
    const std::string prefix = "timeline " + gameObject().name + ": ";
    if (HasCall(entry.call)) {
        std::string target = entry.call.component;
        if (entry.call.componentIndex > 1) target += "#" + std::to_string(entry.call.componentIndex);
        Log::Info(prefix + "call " + target + "." + entry.call.method);
        InvokeBinding(entry.call, nullptr);
    }
    if (entry.activate.IsSet()) {
        Object* target = entry.activate.Get();
        if (!target) {
            Log::Warning(prefix + "activate skipped: its object is gone");
        } else {
            Log::Info(prefix + "activate " + target->DebugPath() + (entry.on ? " on" : " off"));
            target->SetActive(entry.on);
        }
    }
}

}  // namespace engine
