#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace Palvane {

// A facade event without arguments. Handlers are delegates so the one added can be removed
// again; a handler whose target is gone is skipped.
class CoreEvent {
public:
    void Add(engine::Delegate<> handler);
    // A handler without a target; keep the returned delegate to remove it.
    engine::Delegate<> Add(std::function<void()> fn, std::string name = "handler");
    void Remove(const engine::Delegate<>& handler);
    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }

    // Calls the handlers present when raising begins; an error ends only that handler.
    void Raise(const char* moment);

private:
    std::vector<engine::Delegate<>> handlers_;
};

}  // namespace Palvane
