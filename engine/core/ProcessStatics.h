#pragma once
#include <functional>
#include <utility>

namespace engine {

// Game state kept in statics ("once per process" guards, singletons' instances) registers a
// reset here. Creating a World starts a new process, so every World begins from clean statics.
namespace ProcessStatics {
// Returns true so it can initialise a namespace-scope constant at static-init time.
bool Register(std::function<void()> reset);
void ResetAll();
}  // namespace ProcessStatics

// A static value that returns to its initial value when a new process (World) starts.
template <class T>
class ProcessStatic {
public:
    explicit ProcessStatic(T initial = T{}) : initial_(initial), value_(initial) {
        ProcessStatics::Register([this] { value_ = initial_; });
    }
    ProcessStatic(const ProcessStatic&) = delete;
    ProcessStatic& operator=(const ProcessStatic&) = delete;
    ProcessStatic& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }

private:
    T initial_;
    T value_;
};

}  // namespace engine
