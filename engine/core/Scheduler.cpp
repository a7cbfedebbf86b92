/*
 * Runs coroutines and timed method calls on behalf of components. Start wraps a coroutine in a
 * record and resumes it; when it awaits something, the awaiter turns the coroutine handle back
 * into a record id and leaves that id in a queue, in a signal or in another record's waiter list.
 * Each pass takes its queue and resumes what is due. Queues hold ids rather than pointers, so an
 * entry whose routine has ended finds no record and does nothing. A started routine ends through
 * Finish, or through DestroyAll, which frees the coroutines without resuming their waiters.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The scheduler's side of one started coroutine. It owns the coroutine frame behind handle, which
// Finish or DestroyAll destroys.
struct Scheduler::Record {
    uint64_t id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;  // identity only, never dereferenced
    bool running = false;
    bool stopRequested = false;
    // Ids of the routines to resume when this one ends.
    std::vector<uint64_t> waiters;
    uint64_t child = 0;  // the child routine it awaits, if any
};

// One entry of the frame queue, either a routine's wait or a delayed method call; isInvoke tells
// which group of fields below is in use.
struct Scheduler::Item {
    uint64_t seq = 0;
    bool isInvoke = false;
    // Cancelling only sets this mark, because the list may be in the middle of a pass; the pass
    // skips marked entries.
    bool dead = false;
    int startFrame = 0;
    // A point on timeExact for Time waits and invocations, and on unscaledTimeExact for RealTime
    // waits; the other kinds ignore it.
    double until = 0;
    // routine waits
    uint64_t routine = 0;
    WaitKind kind = WaitKind::Frame;
    std::function<bool()> pred;
    // invocations
    Ref<Component> target;
    const Component* targetRaw = nullptr;
    std::string method;
    float repeatRate = -1;
};

namespace {
// Slack in seconds for rounding in the summed clocks. Ten frames of 0.1 add up to
// 0.9999999999999999, and without the slack a one-second wait would take an eleventh frame.
constexpr double kEpsilon = 1e-6;

// Rethrows the stored exception to get at its type and message. The owner may be gone by the time
// its routine fails, so an empty reference gets a fixed text.
void LogRoutineError(const Ref<Component>& owner, std::exception_ptr error) {
    std::string where = owner ? owner->DebugPath() : std::string("a destroyed component");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(where + ": routine ended: " + e.what());
    } catch (...) {
        Log::Error(where + ": routine ended by an unknown error");
    }
}
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() { DestroyAll(); }

Scheduler::Record* Scheduler::Find(uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

bool Scheduler::IsRunning(uint64_t id) const { return Find(id) != nullptr; }

uint64_t Scheduler::Create(Component* owner, Routine::Handle h) {
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    r->handle = h;
    r->owner = owner;
    r->ownerRaw = owner;
    // Awaiters see only the coroutine handle; the id in the promise is their way back to the
    // record.
    h.promise().recordId = r->id;
    uint64_t id = r->id;
    records_[id] = std::move(r);
    return id;
}

// The routine runs inside this call up to its first wait, so the returned handle may name a
// routine that has already ended. With an unusable owner it ends without running.
RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    uint64_t id = Create(owner, routine.Release());
    Resume(id);
    return RoutineHandle(id);
}

// Called while the parent is suspending. True keeps the parent suspended; false lets it continue
// at once.
bool Scheduler::StartChild(uint64_t parent, Routine::Handle child) {
    Record* p = Find(parent);
    // A stopped routine ends at this suspension: its child never starts.
    if (!p || p->stopRequested) {
        child.destroy();
        return p != nullptr;
    }
    uint64_t id = Create(const_cast<Component*>(p->owner.Get()), child);
    // Create took the identity from the owner reference, which may be empty by now. The parent's
    // copy keeps StopAllFor matching the child.
    Find(id)->ownerRaw = p->ownerRaw;
    Resume(id);
    p = Find(parent);
    // The parent becomes a waiter only after the child's first run, so a child that ends during
    // that run does not try to resume a parent that is still marked running.
    if (Record* c = Find(id)) {
        c->waiters.push_back(parent);
        p->child = id;
        return true;
    }
    // The child finished at once; a parent it stopped still ends here.
    return p->stopRequested;
}

// A routine waiting for itself would never be resumed, so that case is refused like one that has
// ended, and the caller continues.
bool Scheduler::WaitRoutine(uint64_t waiter, uint64_t id) {
    Record* r = Find(id);
    if (!r || id == waiter) return false;
    r->waiters.push_back(waiter);
    return true;
}

// An inactive object makes its routines end at their next resume rather than pause. The
// component's own enabled state is not looked at.
bool Scheduler::OwnerUsable(const Record& r) const {
    Component* c = r.owner.Get();
    return c && !c->isDestroying() && !c->gameObject().isDestroying() && c->gameObject().activeInHierarchy();
}

// Runs a routine up to its next suspension and ends it if it is done, failed or was stopped
// meanwhile. Ids without a record are ignored, and so is a routine that is already running, since
// resuming a coroutine that is not suspended is undefined.
void Scheduler::Resume(uint64_t id) {
    Record* r = Find(id);
    if (!r || r->running) return;
    if (r->stopRequested || !OwnerUsable(*r)) {
        Finish(id);
        return;
    }
    r->running = true;
    Routine::Handle h = r->handle;
    h.resume();
    // The coroutine can call back into the scheduler, so the record is looked up again instead of
    // trusting the old pointer.
    r = Find(id);
    if (!r) return;
    r->running = false;
    if (h.promise().error) {
        LogRoutineError(r->owner, h.promise().error);
        Finish(id);
        return;
    }
    if (h.done() || r->stopRequested) Finish(id);
}

// The record leaves the map before anything else happens, so calls made from here already see the
// routine as ended. If routine 1 awaits child 2 and is stopped, record 1 goes first, then Stop(2)
// finishes the child, whose waiter 1 is no longer found.
void Scheduler::Finish(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    std::unique_ptr<Record> rec = std::move(it->second);
    records_.erase(it);
    if (rec->handle) rec->handle.destroy();
    // A child runs as part of its parent: stopping the parent stops it too.
    if (rec->child) Stop(rec->child);
    // A waiting parent goes on when its child ends, also when the child was stopped.
    for (uint64_t w : rec->waiters) Resume(w);
}

void Scheduler::Stop(uint64_t id) {
    Record* r = Find(id);
    if (!r) return;
    if (r->running) r->stopRequested = true;  // takes effect at its next suspension
    else Finish(id);
}

// Marks the owner's routines before ending the first. Finish resumes waiters, and a waiter of the
// same owner must then end too instead of running on.
void Scheduler::StopAllFor(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, r] : records_)
        if (r->ownerRaw == owner) {
            r->stopRequested = true;
            ids.push_back(id);
        }
    // Map order is unspecified; sorting by id ends the routines in the order they were started.
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids) {
        Record* r = Find(id);
        if (r && !r->running) Finish(id);
    }
}

void Scheduler::WaitFrameQueue(uint64_t id, WaitKind kind, double until, std::function<bool()> pred) {
    Item it;
    it.seq = nextSeq_++;
    it.routine = id;
    it.kind = kind;
    it.until = until;
    it.pred = std::move(pred);
    // Remembers the frame so that the pass does not end the wait in the frame that began it.
    it.startFrame = Time::frameCount;
    frameQueue_.push_back(std::move(it));
}

void Scheduler::Ready(uint64_t id) { WaitFrameQueue(id, WaitKind::Ready, 0, {}); }
void Scheduler::WaitEndOfFrame(uint64_t id) { endOfFrame_.push_back(id); }
void Scheduler::WaitFixed(uint64_t id) { fixed_.push_back(id); }

void Scheduler::AddInvoke(Component* target, std::string method, float delay, float repeatRate) {
    Item it;
    it.seq = nextSeq_++;
    it.isInvoke = true;
    it.target = target;
    it.targetRaw = target;
    it.method = std::move(method);
    // A negative delay counts as zero, and even a zero delay waits for a later frame because of
    // startFrame.
    it.until = Time::timeExact + std::max(0.0f, delay);
    it.repeatRate = repeatRate;
    it.startFrame = Time::frameCount;
    frameQueue_.push_back(std::move(it));
}

// A null method cancels every invocation of the target that it finds.
void Scheduler::CancelInvokes(const Component* target, const std::string* method) {
    auto cancel = [&](std::vector<Item>& list) {
        for (Item& it : list)
            if (it.isInvoke && it.targetRaw == target && (!method || it.method == *method)) it.dead = true;
    };
    cancel(frameQueue_);
    // During a pass the entries are no longer in frameQueue_, so the list being walked is searched
    // as well; an entry still to come is then skipped.
    if (processing_) cancel(*processing_);
}

bool Scheduler::IsInvoking(const Component* target, const std::string* method) const {
    auto any = [&](const std::vector<Item>& list) {
        for (const Item& it : list)
            if (it.isInvoke && !it.dead && it.targetRaw == target && (!method || it.method == *method)) return true;
        return false;
    };
    return any(frameQueue_) || (processing_ && any(*processing_));
}

// Walks the queue once in order: entries that are not due move to keep, due ones are used up. A
// routine that waits again makes a new entry.
void Scheduler::RunFramePass() {
    std::vector<Item> items;
    // New entries land in the emptied frameQueue_, so items does not grow during the loop and
    // references into it stay valid.
    items.swap(frameQueue_);
    processing_ = &items;
    std::vector<Item> keep;
    const int frame = Time::frameCount;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].dead) continue;
        // Waits begun this frame go on next frame; a fired signal's waiters go on in the next
        // routines pass, which may be this frame's.
        bool readyNow = !items[i].isInvoke && items[i].kind == WaitKind::Ready;
        // A wait begun in frame 7 is first looked at in frame 8, however short it is.
        if (frame <= items[i].startFrame && !readyNow) {
            keep.push_back(std::move(items[i]));
            continue;
        }
        if (items[i].isInvoke) {
            Component* c = items[i].target.Get();
            if (!c || c->isDestroying()) continue;
            if (Time::timeExact < items[i].until - kEpsilon) {
                keep.push_back(std::move(items[i]));
                continue;
            }
            const MethodInfo* m = c->Type().ResolveMethod(items[i].method, Boxed::Kind::Null, false);
            bool repeat = items[i].repeatRate > 0;
            Item copy = items[i];
            if (m) World::Guard(c, items[i].method.c_str(), [&] { m->call(c, Boxed()); });
            // The call may have cancelled this very invocation or destroyed its target, so both
            // are checked on the entry after the call.
            if (repeat && !items[i].dead && items[i].target) {
                // Counted from the due time, not from now, so lateness does not add up: due at 1.0
                // with rate 0.5 and called at 1.1, it is next due at 1.5. An entry is called at
                // most once per pass.
                copy.until += copy.repeatRate;
                keep.push_back(std::move(copy));
            }
            continue;
        }
        Item& it = items[i];
        if (!Find(it.routine)) continue;
        bool due = false;
        switch (it.kind) {
            case WaitKind::Time: due = Time::timeExact >= it.until - kEpsilon; break;
            case WaitKind::RealTime: due = Time::unscaledTimeExact >= it.until - kEpsilon; break;
            case WaitKind::Frame:
            case WaitKind::Ready: due = true; break;
            case WaitKind::Until:
            case WaitKind::While: {
                bool value = false;
                bool failed = false;
                Record* r = Find(it.routine);
                World::Guard(r->owner.Get(), "WaitUntil", [&] {
                    // Stays true unless pred returns normally, which tells an error from a plain
                    // false. A routine whose condition fails is stopped, not asked again each
                    // frame.
                    failed = true;
                    value = it.pred();
                    failed = false;
                });
                if (failed) {
                    Stop(it.routine);
                    continue;
                }
                due = it.kind == WaitKind::Until ? value : !value;
                break;
            }
        }
        if (!due) {
            keep.push_back(std::move(it));
            continue;
        }
        Resume(it.routine);
    }
    // Cleared before items goes out of scope, as the pointer refers to that local.
    processing_ = nullptr;
    // Items scheduled during this pass come after the older ones still waiting.
    for (Item& it : frameQueue_) keep.push_back(std::move(it));
    frameQueue_.swap(keep);
}

void Scheduler::RunEndOfFrame() {
    std::vector<uint64_t> ids;
    // Taken out first, so a routine that waits for the end of frame again is resumed by the next
    // pass, not this one.
    ids.swap(endOfFrame_);
    for (uint64_t id : ids) Resume(id);
}

void Scheduler::RunFixed() {
    std::vector<uint64_t> ids;
    // A routine that awaits the fixed step in a loop thus runs once per step.
    ids.swap(fixed_);
    for (uint64_t id : ids) Resume(id);
}

// Children have records of their own, so each coroutine is destroyed directly and no waiter or
// child is followed.
void Scheduler::DestroyAll() {
    for (auto& [id, r] : records_)
        if (r->handle) r->handle.destroy();
    records_.clear();
    frameQueue_.clear();
    endOfFrame_.clear();
    fixed_.clear();
}

// ---- awaiters ----
namespace detail {
uint64_t RecordOf(std::coroutine_handle<> h) {
    // Valid only for handles of Routine coroutines: the address is reinterpreted with Routine's
    // promise type, so another coroutine type must not use these awaiters.
    return Routine::Handle::from_address(h.address()).promise().recordId;
}
}  // namespace detail

namespace {
Scheduler& Current() { return World::Current().scheduler(); }
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    // A zero or negative time still gives up one frame.
    if (seconds <= kEpsilon) Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::Frame, 0, {});
    else Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::Time, Time::timeExact + seconds, {});
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
    // Runs on the unscaled clock, so timeScale does not stretch or stop it.
    if (seconds <= kEpsilon) Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::Frame, 0, {});
    else Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::RealTime, Time::unscaledTimeExact + seconds, {});
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::Frame, 0, {});
}
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const { Current().WaitEndOfFrame(detail::RecordOf(h)); }
void WaitFixed::await_suspend(std::coroutine_handle<> h) const { Current().WaitFixed(detail::RecordOf(h)); }
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::Until, 0, pred);
}
void WaitWhile::await_suspend(std::coroutine_handle<> h) const {
    Current().WaitFrameQueue(detail::RecordOf(h), Scheduler::WaitKind::While, 0, pred);
}

bool RoutineHandle::IsRunning() const {
    World* w = World::CurrentOrNull();
    // Id 0 names no routine, as ids start at 1.
    return w && id_ != 0 && w->scheduler().IsRunning(id_);
}
// False, for a routine that has already ended, continues the awaiting one without suspending.
bool RoutineHandle::await_suspend(std::coroutine_handle<> h) {
    return Current().WaitRoutine(detail::RecordOf(h), id_);
}

bool Routine::await_suspend(std::coroutine_handle<> parent) {
    // Release hands the coroutine to the scheduler, which destroys it from then on.
    return Current().StartChild(detail::RecordOf(parent), Release());
}

// Held through a shared pointer, so the state does not depend on one Signal object staying alive.
struct Signal::State {
    bool fired = false;
    std::vector<uint64_t> waiters;
};

Signal::Signal() : state_(std::make_shared<State>()) {}
bool Signal::fired() const { return state_->fired; }
// Works once; later calls do nothing. Waiters are queued rather than resumed here, so none of
// their code runs inside the caller. Without a World they are dropped.
void Signal::Fire() {
    if (state_->fired) return;
    state_->fired = true;
    auto waiters = std::move(state_->waiters);
    if (World* w = World::CurrentOrNull())
        for (uint64_t id : waiters) w->scheduler().Ready(id);
}
void Signal::await_suspend(std::coroutine_handle<> h) const { state_->waiters.push_back(detail::RecordOf(h)); }

}  // namespace engine
