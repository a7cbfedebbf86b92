#include "services/Core/CoreEvent.h"

#include "engine/core/World.h"

namespace Palvane {

void CoreEvent::Add(engine::Delegate<> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

engine::Delegate<> CoreEvent::Add(std::function<void()> fn, std::string name) {
    engine::Delegate<> d = engine::Delegate<>::FromFunction(std::move(fn), std::move(name));
    Add(d);
    return d;
}

void CoreEvent::Remove(const engine::Delegate<>& handler) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
        if (*it == handler) {
            handlers_.erase(it);
            return;
        }
}

void CoreEvent::Raise(const char* moment) {
    auto calls = handlers_;
    for (const auto& h : calls) {
        // A handler removed by an earlier one in this raise is not called.
        bool stillThere = false;
        for (const auto& current : handlers_)
            if (current == h) stillThere = true;
        if (!stillThere) continue;
        engine::World::Guard(h.target(), moment, [&] { h(); });
    }
}

}  // namespace Palvane
