#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Scheduler;

// Names a started routine; stopping or waiting on a finished one does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // co_await handle: wait until that routine has finished.
    bool await_ready() const noexcept { return !IsRunning(); }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

// A routine: a C++20 coroutine that a component starts with StartRoutine. It runs synchronously up
// to its first wait; the World's scheduler resumes it, and stops it with its owner.
class Routine {
public:
    struct promise_type {
        uint64_t recordId = 0;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await Child(): run it as a child routine of the same owner and wait for it to finish.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
// Every wait registers with the current world's scheduler through this.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
uint64_t RecordOf(std::coroutine_handle<> h);
}  // namespace detail

// Resume at the first frame whose game clock has reached now + seconds (0: the next frame).
struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<> h) const;
    float seconds;
};
// The same on the unscaled clock.
struct WaitRealSeconds : detail::WaitBase {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<> h) const;
    float seconds;
};
struct NextFrame : detail::WaitBase {
    void await_suspend(std::coroutine_handle<> h) const;
};
// After the frame's drawing, first in first out; runs at time scale 0 too.
struct EndOfFrame : detail::WaitBase {
    void await_suspend(std::coroutine_handle<> h) const;
};
// After the next fixed step.
struct WaitFixed : detail::WaitBase {
    void await_suspend(std::coroutine_handle<> h) const;
};
// Checked once per frame in the routines pass; no wait at all when already satisfied.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
    std::function<bool()> pred;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return !pred(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
    std::function<bool()> pred;
};

// A one-shot completion that routines can await (a tween's end, a platform task's answer).
// Waiters resume in the next routines pass after Fire.
class Signal {
public:
    Signal();
    void Fire();
    bool fired() const;

    bool await_ready() const noexcept { return fired(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    struct State;
    std::shared_ptr<State> state_;
    friend class Scheduler;
};

}  // namespace engine
