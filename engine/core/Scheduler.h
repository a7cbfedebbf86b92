#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs routines and timed invocations for one World. Frame-queue items (time, real time, next
// frame, predicates, signals, invocations) are kept in the order they were scheduled.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAllFor(const Component* owner);
    bool IsRunning(uint64_t id) const;

    void AddInvoke(Component* target, std::string method, float delay, float repeatRate);
    void CancelInvokes(const Component* target, const std::string* method);
    bool IsInvoking(const Component* target, const std::string* method) const;

    // Passes, called by the World.
    void RunFramePass();
    void RunEndOfFrame();
    void RunFixed();
    void DestroyAll();

    // Waits, called by the awaiters.
    enum class WaitKind { Time, RealTime, Frame, Until, While, Ready };
    void WaitFrameQueue(uint64_t id, WaitKind kind, double until, std::function<bool()> pred);
    void WaitEndOfFrame(uint64_t id);
    void WaitFixed(uint64_t id);
    // Resume `waiter` when routine `id` ends; false when `id` has already ended.
    bool WaitRoutine(uint64_t waiter, uint64_t id);
    // A child routine of the same owner as `parent`; false when it finished at once.
    bool StartChild(uint64_t parent, Routine::Handle child);
    void Ready(uint64_t id);  // resume in the next frame pass

private:
    struct Record;
    struct Item;
    Record* Find(uint64_t id) const;
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    uint64_t Create(Component* owner, Routine::Handle h);
    bool OwnerUsable(const Record& r) const;

    std::unordered_map<uint64_t, std::unique_ptr<Record>> records_;
    std::vector<Item> frameQueue_;
    std::vector<uint64_t> endOfFrame_;
    std::vector<uint64_t> fixed_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    std::vector<Item>* processing_ = nullptr;
};

}  // namespace engine
