#pragma once
#include <coroutine>
#include <memory>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

// The answer of an asynchronous platform call (the review flow, a cross-promotion click). A
// routine awaits it (`auto result = co_await task;`); other code polls IsCompleted. Copies share
// one answer.
template <class T>
class PlatformTask {
public:
    PlatformTask() : state_(std::make_shared<State>()) {}

    bool IsCompleted() const { return state_->done.fired(); }
    // The default value until the task completes.
    const T& Result() const { return state_->result; }

    // Used by the facility that answers.
    void Complete(T result) {
        if (IsCompleted()) return;
        state_->result = std::move(result);
        state_->done.Fire();
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const { state_->done.await_suspend(h); }
    T await_resume() const { return state_->result; }

private:
    struct State {
        Signal done;
        T result{};
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
