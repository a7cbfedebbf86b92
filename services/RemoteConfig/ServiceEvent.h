#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"

namespace Palvane {

// A service event with arguments (CoreEvent is the one without). Handlers are delegates, so
// the one added can be removed again; raising calls those present when it begins, and an error
// ends only that handler.
template <class... Args>
class ServiceEvent {
public:
    using Handler = engine::Delegate<Args...>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    // A handler without a target; keep the returned delegate to remove it.
    Handler Add(std::function<void(Args...)> fn, std::string name = "handler") {
        Handler h = Handler::FromFunction(std::move(fn), std::move(name));
        handlers_.push_back(h);
        return h;
    }
    void Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }

    void Raise(const char* moment, Args... args) {
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) engine::World::Guard(h.target(), moment, [&] { h(args...); });
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace Palvane
