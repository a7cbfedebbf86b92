#pragma once
#include <map>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
inline int NextServiceListenerId() {
    static int next = 0;
    return ++next;
}
}  // namespace detail

// An event of an outside-service stand-in: owned listeners by id, raised in the order they were
// added. A listener whose owner is gone is skipped; one that throws ends only its own call.
template <class... Args>
class ServiceEvent {
public:
    // Ids are unique across every service event of the process, so one id names one listener.
    int Add(ActionT<Args...> listener) {
        const int id = detail::NextServiceListenerId();
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { listeners_.erase(id); }
    void Clear() { listeners_.clear(); }

    void Raise(Args... args) const {
        // A copy, so a listener may add or remove listeners while it runs.
        auto listeners = listeners_;
        for (auto& entry : listeners) World::Guard(nullptr, "service event", [&] { entry.second(args...); });
    }

private:
    std::map<int, ActionT<Args...>> listeners_;
};

}  // namespace engine
