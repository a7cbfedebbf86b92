/*
 * Holds callbacks until a later frame's input pass, then runs them in order of due time. Later
 * stamps each one with a due time, the current frame and a running number, and Deliver, called by
 * the hook, picks and sorts by these stamps.
 */
#include "engine/device/PlatformQueue.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

PlatformQueue::PlatformQueue() { hook_ = World::Current().AddHook(Phase::Input, [this] { Deliver(); }); }

PlatformQueue::~PlatformQueue() {
    // The hook captures `this`, so it must not outlive the module.
    if (World* w = World::CurrentOrNull()) w->RemoveHook(hook_);
}

void PlatformQueue::Later(std::function<void()> fn, double unscaledDelay) {
    auto& q = World::Current().Module<PlatformQueue>();
    q.pending_.push_back({Time::unscaledTimeExact + std::max(0.0, unscaledDelay), Time::frameCount, q.nextOrder_++, std::move(fn)});
}

void PlatformQueue::Deliver() {
    // Take what is due first: what the answers queue in turn waits for a later frame.
    std::vector<Pending> due;
    auto notDue = [](const Pending& p) {
        // The frame test holds back even a zero delay: queued in frame 7, it runs in frame 8 at
        // the earliest.
        return p.queuedFrame >= Time::frameCount || p.due > Time::unscaledTimeExact + kEpsilon;
    };
    // Entries not yet due move to the front, so everything from `split` on is due.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) World::Guard(nullptr, "platform answer", p.fn);
}

}  // namespace engine
