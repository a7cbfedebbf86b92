/*
 * Advances tweens frame by frame, writes their eased values and fires their callbacks. Enroll puts
 * a state in the world's running list and returns a handle, which reaches it through a weak
 * pointer and does nothing once it is killed. TweenModule::Run passes listed states to Advance,
 * which waits out the delay, has Begin capture the ends once, then moves and renders the position.
 * A state adopted by a sequence leaves the list and is rendered by that sequence instead. Killing
 * only marks a state; the sweep that ends Run takes it out.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

REFLECT_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, Flash)
REFLECT_ENUM(LoopType, Restart, Yoyo, Incremental)

namespace {
// Inlined into the frame pass; EvaluateEase is its public face.
inline float EaseAt(Ease ease, float t) {
    constexpr float pi = 3.1415927f;
    constexpr float back = 1.70158f;
    // The ends are returned exactly, so rounding in the curves cannot leave a finished tween
    // slightly off its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The second half mirrors the first: t 0.75 gives 1 - 0.5 * 0.5 / 2, which is 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        // The max keeps rounding from handing sqrt a negative number.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc: {
            float u = 2 * t;
            if (t < 0.5f) return (1 - std::sqrt(std::max(0.0f, 1 - u * u))) / 2;
            u = 2 - u;
            return (std::sqrt(std::max(0.0f, 1 - u * u)) + 1) / 2;
        }
        // Dips below 0 before rising: t 0.5 gives about -0.088. OutBack mirrors it and overshoots
        // to about 1.088, so the code that applies a value must accept fractions outside 0 to 1.
        case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            constexpr float k = back * 1.525f;
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((k + 1) * u - k) / 2;
            u -= 2;
            return (u * u * ((k + 1) * u + k) + 2) / 2;
        }
        case Ease::Flash: {
            // Three straight runs: to the end, back to the start, to the end again.
            float s = t * 3;
            // Capped at 2 because t just under 1 can round to s 3, which would begin a fourth,
            // backward run. In the second run t 0.4 gives s 1.2 and so 0.8.
            float run = std::min(std::floor(s), 2.0f);
            float frac = s - run;
            return static_cast<int>(run) % 2 == 0 ? frac : 1 - frac;
        }
    }
    return t;
}
}  // namespace

float EvaluateEase(Ease ease, float t) { return EaseAt(ease, t); }

namespace detail {

// Slack in seconds for time comparisons, so summed frame steps that land a hair short of an end
// still count as reaching it.
constexpr double kTimeEpsilon = 1e-5;

namespace {

// Counts states leaving the live set of a running list (killed, or taken into a sequence), so
// the frame pass rescans its list only after one did.
uint64_t retirements = 0;

// A tween driven by a pair of functions (rotations, paths, look-at).
struct FunctionTween final : TweenState {
    explicit FunctionTween(TweenDriver d) : driver(std::move(d)) {}
    void Capture(bool relative, bool from) override {
        if (driver.capture) driver.capture(relative, from);
    }
    void Apply(float eased, int increments) override {
        if (driver.apply) driver.apply(eased, increments);
    }
    TweenDriver driver;
};

// What the target is, found once: the handle's generation check then says it is still that one.
void Bind(TweenState& s, Entity* target) {
    // The id is replaced along with the target, so SetTarget discards an id given earlier; call
    // SetId after it.
    s.target = Ref<Entity>(target);
    s.hasTarget = target != nullptr;
    s.id = target;
    if (dynamic_cast<Component*>(target)) s.targetKind = TweenState::TargetKind::Component;
    else if (dynamic_cast<Object*>(target)) s.targetKind = TweenState::TargetKind::Object;
    else s.targetKind = TweenState::TargetKind::Other;
}

// Gone, or destroyed this frame (destroys are deferred, but everything skips them at once).
bool TargetGone(const TweenState& s) {
    // A tween that was never bound has nothing to outlive, while one whose handle now reads null
    // has lost its target.
    if (!s.hasTarget) return false;
    Entity* e = s.target.Get();
    if (!e) return true;
    switch (s.targetKind) {
        case TweenState::TargetKind::Component: {
            auto* c = static_cast<Component*>(e);
            // A component goes with its object, so either one being destroyed ends the tween.
            return c->isDestroying() || c->gameObject().isDestroying();
        }
        case TweenState::TargetKind::Object: return static_cast<Object*>(e)->isDestroying();
        case TweenState::TargetKind::Other: break;
    }
    return false;
}

void Call(TweenState& s, const Action& fn, const char* moment) {
    if (!fn) return;
    World::Guard(s.target.Get(), moment, [&] { fn(); });
}

// One of the tween's own callbacks; hooks, once made, last as long as the state.
void Call(TweenState& s, Action TweenState::Hooks::*which, const char* moment) {
    if (s.hooks) Call(s, (*s.hooks).*which, moment);
}

void MarkKilled(TweenState& s) {
    // The early return makes the completion signal fire once and the retirement count once,
    // however many paths end up here.
    if (s.killed) return;
    s.killed = true;
    ++retirements;
    // Children are no longer in the running list, so killing the sequence has to reach them from
    // here.
    for (auto& e : s.entries)
        if (e.tween) MarkKilled(*e.tween);
    // Fired last, when the state and its children are already marked, so whoever it wakes finds
    // them dead.
    if (s.hooks && s.hooks->completion) s.hooks->completion->Fire();
}

void Adopt(TweenState& child) {
    // Run skips the state from now on, and the raised counter makes its sweep drop it; the
    // sequence's entry keeps it alive.
    child.inSequence = true;
    ++retirements;
}

void Begin(TweenState& s, bool withCallback);

// A position split into loops: with duration 2 and three loops, position 5 is loop 2, local 1.
struct LoopPoint {
    int loop = 0;      // index of the current loop
    double local = 0;  // seconds into it
    bool finished = false;
};

// Declared ahead because Render and RenderSequence call each other for nested sequences.
LoopPoint Render(TweenState& s, bool callUpdate);

void RecomputeSequenceDuration(TweenState& s) {
    double length = 0;
    // The latest end counts, not the sum, since entries may overlap: ends at 2 and 3 give 3. An
    // entry without a tween counts as its own time.
    for (auto& e : s.entries) length = std::max(length, e.at + (e.tween ? e.tween->FullLength() : 0.0));
    s.duration = length;
}

void Begin(TweenState& s, bool withCallback) {
    if (s.started) return;
    // Set before anything else runs, so a call that comes back here from a callback returns at
    // once.
    s.started = true;
    // Children can still be changed through their own handles after they were added, so the length
    // is measured again at the last moment.
    if (s.isSequence) RecomputeSequenceDuration(s);
    // Captures before OnStart runs, so what that callback changes does not alter a start value
    // already read.
    World::Guard(s.target.Get(), "tween start", [&] { s.Capture(s.relative, s.from); });
    if (withCallback) Call(s, &TweenState::Hooks::onStart, "OnStart");
}

LoopPoint Locate(const TweenState& s, double position) {
    LoopPoint p;
    // Avoids dividing by zero: a counted tween is finished at once in its last loop, and an
    // endless one stays in loop 0.
    if (s.duration <= 0) {
        p.loop = s.loops > 0 ? s.loops - 1 : 0;
        p.finished = s.loops > 0;
        return p;
    }
    // The end belongs to the last loop at its full length, not to the start of a loop that does
    // not exist: with duration 1 and three loops, position 3 is loop 2, local 1.
    if (s.loops > 0 && position >= s.duration * s.loops - kTimeEpsilon) {
        p.loop = s.loops - 1;
        p.local = s.duration;
        p.finished = true;
        return p;
    }
    if (s.loops == 1) {  // short of the end, so in the first loop
        p.local = std::max(0.0, position);
        return p;
    }
    // The slack can round a position up into the next loop: duration 1 and position 1.999995 give
    // loop 2, and the slightly negative remainder is then raised to 0.
    p.loop = static_cast<int>(std::floor((position + kTimeEpsilon) / s.duration));
    p.local = std::max(0.0, position - p.loop * s.duration);
    return p;
}

// Plays the children of a sequence at time `t` of one loop.
void RenderSequence(TweenState& s, double t, bool newLoop) {
    // The done marks let a callback or a child's OnComplete fire once per loop; clearing them lets
    // the next loop fire them again.
    if (newLoop)
        for (auto& e : s.entries) e.done = false;
    for (auto& e : s.entries) {
        // Checked at each entry, because a callback from the one before may have killed the whole
        // sequence.
        if (s.killed) return;
        if (!e.tween) {
            // Compares with "reached or passed", so a long frame that jumps over several callbacks
            // still runs them, in time order.
            if (!e.done && t + kTimeEpsilon >= e.at) {
                e.done = true;
                Call(s, e.callback, "sequence callback");
            }
            continue;
        }
        TweenState& child = *e.tween;
        if (child.killed) continue;
        if (TargetGone(child)) {
            MarkKilled(child);
            continue;
        }
        // The child's own delay counts from its place in the sequence: at t 3, an entry at 1 with
        // delay 0.5 is 1.5 seconds in.
        double local = t - e.at - child.delay;
        if (local < -kTimeEpsilon) {
            if (child.started) {  // rewound before it: back to its start value
                child.position = 0;
                // No loop has this index, so the Render call sees a new loop and a nested sequence
                // clears its done marks.
                child.renderedLoop = -1;
                Render(child, false);
            }
            continue;
        }
        if (!child.started) Begin(child, true);
        // OnStart may just have killed the child.
        if (child.killed) continue;
        double length = child.duration * std::max(child.loops, 1);
        // A child past its end keeps being written at its end value. Entries are in time order, so
        // a later child on the same property writes after it and wins.
        child.position = std::clamp(local, 0.0, length);
        Render(child, true);
        if (!e.done && child.position >= length - kTimeEpsilon) {
            // Calls the hook directly and not through Complete, which would kill the child and
            // keep it from playing in the sequence's next loop.
            e.done = true;
            Call(child, &TweenState::Hooks::onComplete, "OnComplete");
        }
    }
}

// Writes the value for the current position; returns where that position lies.
LoopPoint Render(TweenState& s, bool callUpdate) {
    LoopPoint p = Locate(s, s.position);
    // A tween without length goes straight to its end value.
    double fraction = s.duration > 0 ? p.local / s.duration : 1.0;
    bool backwards = s.loopType == LoopType::Yoyo && p.loop % 2 == 1;
    // Reversed before easing, so a yoyo's way back retraces the same curve: a quarter into the
    // second loop reads the curve at 0.75.
    if (backwards) fraction = 1 - fraction;
    float eased = EaseAt(s.ease, static_cast<float>(fraction));
    bool newLoop = p.loop != s.renderedLoop;
    s.renderedLoop = p.loop;
    if (s.isSequence) {
        // The sequence's own ease bends the time its children see; with Linear they run at their
        // own pace.
        RenderSequence(s, eased * s.duration, newLoop);
    } else {
        // Only incremental loops build on the ones before; the other loop types get 0 and repeat
        // the same range.
        int increments = s.loopType == LoopType::Incremental ? p.loop : 0;
        World::Guard(s.target.Get(), "tween update", [&] { s.Apply(eased, increments); });
    }
    // The write or a child's callback may have killed the tween, and a dead one reports no update.
    if (callUpdate && !s.killed) Call(s, &TweenState::Hooks::onUpdate, "OnUpdate");
    return p;
}

void Complete(TweenState& s) {
    if (s.finished || s.killed) return;
    // Set before the callback, so an OnComplete that kills or moves this tween cannot complete it
    // a second time. The kill comes after, which leaves the handle usable inside the callback.
    s.finished = true;
    Call(s, &TweenState::Hooks::onComplete, "OnComplete");
    MarkKilled(s);
}

// Moves a started tween to `position` and completes it at the end.
void MoveTo(TweenState& s, double position) {
    // An endless tween has no upper bound, so its position keeps growing.
    if (s.loops > 0) position = std::min(position, s.duration * s.loops);
    s.position = std::max(0.0, position);
    const double at = s.position, duration = s.duration;
    const int loops = s.loops;
    LoopPoint p = Render(s, true);
    if (s.killed) return;
    // Where it ended up, unless a callback moved or reshaped it meanwhile.
    if (s.position != at || s.duration != duration || s.loops != loops) p = Locate(s, s.position);
    if (p.finished) Complete(s);
}

// float(local / duration), exactly as the division rounds, mostly by a multiplication: the
// product is within a few units of the last place of the quotient, so both round to the same
// float unless the product lies next to a point halfway between two floats (or is tiny).
float Fraction(TweenState& s, double local) {
    // The reciprocal is kept with the duration it came from and worked out again when that
    // changes. Callers must pass a state whose duration is above zero.
    if (s.reciprocalOf != s.duration) {
        s.reciprocalOf = s.duration;
        s.reciprocal = 1 / s.duration;
    }
    double q = local * s.reciprocal;
    constexpr uint64_t kBelowFloat = (uint64_t{1} << 29) - 1;  // the bits a float drops
    constexpr uint64_t kHalfway = uint64_t{1} << 28;
    uint64_t dropped = std::bit_cast<uint64_t>(q) & kBelowFloat;
    // The unsigned subtraction wraps for values below the window, so a single comparison rejects
    // everything within 16 units of halfway. The lower bound keeps out results near the subnormal
    // floats, which hold fewer bits than the mask assumes.
    if (q >= 0x1p-125 && dropped - (kHalfway - 16) > 32) return static_cast<float>(q);
    return static_cast<float>(local / s.duration);
}

// MoveTo for the common case, a started single loop of a value (no sequence), without the
// general path's calls: the same arithmetic and callbacks in the same order.
void StepSingleLoop(TweenState& s, double dt) {
    s.position = std::max(0.0, std::min(s.position + dt, s.duration * s.loops));
    const double at = s.position, duration = s.duration;
    bool finished = at >= duration - kTimeEpsilon;
    // A finished step uses the full duration, so the fraction is exactly 1 even when the position
    // stopped within the slack. Loop type can be ignored: the only loop has index 0, which is
    // neither reversed nor incremented.
    float eased = EaseAt(s.ease, Fraction(s, finished ? duration : at));
    s.renderedLoop = 0;
    World::Guard(s.target.Get(), "tween update", [&] {
        // The cast relies on floatValue being set on ValueTween<float> states alone.
        if (s.floatValue) static_cast<ValueTween<float>&>(s).Apply(eased, 0);
        else s.Apply(eased, 0);
    });
    if (!s.killed) Call(s, &TweenState::Hooks::onUpdate, "OnUpdate");
    if (s.killed) return;
    if (s.position != at || s.duration != duration || s.loops != 1) finished = Locate(s, s.position).finished;
    if (finished) Complete(s);
}

void Advance(TweenState& s, double dt) {
    if (s.killed || s.inSequence) return;
    // Tested before the pause, so a paused tween does not linger after its target is destroyed.
    if (TargetGone(s)) {
        MarkKilled(s);
        return;
    }
    if (s.paused) return;
    // The flags ensure that OnPlay, the delay and the capture are already behind the tween before
    // it takes the short path.
    if (s.started && s.playedOnce && s.loops == 1 && s.duration > 0 && !s.isSequence) {
        StepSingleLoop(s, dt * s.timeScale);
        return;
    }
    // OnPlay belongs to the first step, before the delay is waited out; OnStart comes after the
    // delay.
    if (!s.playedOnce) {
        s.playedOnce = true;
        Call(s, &TweenState::Hooks::onPlay, "OnPlay");
        if (s.killed) return;
    }
    dt *= s.timeScale;
    if (!s.started) {
        s.delayElapsed += dt;
        if (s.delayElapsed + kTimeEpsilon < s.delay) return;
        // Time beyond the delay goes into the tween: delay 0.5, 0.48 waited and a step of 0.05
        // start it 0.03 seconds in.
        dt = std::max(0.0, s.delayElapsed - s.delay);
        Begin(s, true);
        if (s.killed) return;
    }
    MoveTo(s, s.position + dt);
}

// The object a target belongs to, for "every tween of this object".
Object* ObjectOf(const TweenState& s) {
    Entity* e = s.target.Get();
    if (!e) return nullptr;
    switch (s.targetKind) {
        case TweenState::TargetKind::Object: return static_cast<Object*>(e);
        case TweenState::TargetKind::Component: return &static_cast<Component*>(e)->gameObject();
        case TweenState::TargetKind::Other: break;
    }
    return nullptr;
}

}  // namespace

class TweenModule : public WorldModule {
public:
    TweenModule() {
        // The hook holds a raw pointer to this module, so the module must stay at its address for
        // as long as the hook can run.
        World::Current().AddHook(Phase::Tweens, [this] { Run(); });
    }

    void Run() {
        size_t count = running.size();  // tweens created now first move next frame
        // Only this pass takes states out of the list, so each stays alive through its step
        // without a shared copy, even when the list grows meanwhile.
        for (size_t i = 0; i < count; ++i) {
            // Reached by index because a callback may add tweens and reallocate the vector; the
            // reference is to the state itself, which does not move.
            TweenState& s = *running[i];
            if (s.killed || s.inSequence) continue;
            double dt = s.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
            // A tween made earlier in this frame still starts and writes its first value, but is
            // not charged for time before it existed.
            if (s.createdFrame == Time::frameCount) dt = 0;
            Advance(s, dt);
        }
        // Nothing to take out unless a state left since the last sweep.
        if (sweptAt != retirements) {
            // The counter is common to all modules, so this one remembers the value it last swept
            // at.
            sweptAt = retirements;
            std::erase_if(running, [](const auto& s) { return s->killed || s->inSequence; });
        }
    }

    template <class Pred>
    int KillWhere(Pred pred, bool complete) {
        // Matches are collected before any is killed, because completing one runs callbacks that
        // may add to the running list.
        std::vector<std::shared_ptr<TweenState>> hits;
        for (auto& s : running)
            if (!s->killed && !s->inSequence && pred(*s)) hits.push_back(s);
        // Kill ignores a tween that an earlier one's callback already ended; the returned count
        // still includes it.
        for (auto& s : hits) Tween(s).Kill(complete);
        return static_cast<int>(hits.size());
    }

    std::vector<std::shared_ptr<TweenState>> running;
    uint64_t sweptAt = 0;
};

Tween Enroll(std::shared_ptr<TweenState> state, Entity* target, float duration) {
    World* world = World::CurrentOrNull();
    // Without a world there is no list to run in; the empty handle turns later setter calls into
    // no-ops.
    if (!world) return {};
    state->duration = std::max(0.0f, duration);
    Bind(*state, target);
    state->createdFrame = Time::frameCount;
    // Made before the state is moved into the list. The handle holds it weakly, so the list is
    // what keeps the tween alive.
    Tween handle(state);
    world->Module<TweenModule>().running.push_back(std::move(state));
    return handle;
}

Tween MakeTween(Entity* target, float duration, TweenDriver driver) {
    return Enroll(std::make_shared<FunctionTween>(std::move(driver)), target, duration);
}

}  // namespace detail

using detail::TweenState;

namespace {
// A live state for a setter, or null.
std::shared_ptr<TweenState> Live(const std::weak_ptr<TweenState>& w) {
    auto s = w.lock();
    // A killed state can stay in memory until the next sweep, so a successful lock is not enough.
    return s && !s->killed ? s : nullptr;
}
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Live(state_)) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live(state_)) s->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto s = Live(state_)) {
        // Any negative count means endless and is stored as -1; 0 is raised to one loop.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = Live(state_)) s->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    // A scale of 0 holds the tween still without marking it paused, and time never runs backwards
    // through it.
    if (auto s = Live(state_)) s->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Handed to Capture when the tween starts, so it has to be set before then; the same goes for
    // From.
    if (auto s = Live(state_)) s->relative = relative;
    return *this;
}
Tween& Tween::From() {
    if (auto s = Live(state_)) s->from = true;
    return *this;
}
Tween& Tween::SetTarget(Entity* target) {
    if (auto s = Live(state_)) detail::Bind(*s, target);
    return *this;
}
Tween& Tween::SetId(const void* id) {
    if (auto s = Live(state_)) s->id = id;
    return *this;
}
Tween& Tween::OnPlay(Action fn) {
    // One callback is kept per moment, so a second call replaces the first; the other hooks work
    // alike.
    if (auto s = Live(state_)) s->MakeHooks().onPlay = std::move(fn);
    return *this;
}
Tween& Tween::OnStart(Action fn) {
    if (auto s = Live(state_)) s->MakeHooks().onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Action fn) {
    if (auto s = Live(state_)) s->MakeHooks().onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Action fn) {
    if (auto s = Live(state_)) s->MakeHooks().onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = Live(state_);
    if (!s) return;
    // A tween whose target is gone is killed without completing, since there is nothing left to
    // write the end value to.
    if (complete && !s->finished && !detail::TargetGone(*s)) {
        // The ends must be captured before the final value can be worked out; OnStart is left out.
        if (!s->started) detail::Begin(*s, false);
        if (!s->killed) {
            // With duration 1 and position 2.5 the current loop is 2, so loops becomes 3 and the
            // tween ends at 3.
            if (s->loops < 0) s->loops = detail::Locate(*s, s->position).loop + 1;  // endless: end this loop
            s->position = s->duration * s->loops;
            detail::Render(*s, false);
            // OnComplete runs and the state is marked here, after which the MarkKilled call that
            // follows returns at once.
            detail::Complete(*s);
        }
    }
    detail::MarkKilled(*s);
}

void Tween::Pause() {
    // A child has no clock of its own; pause its sequence instead.
    if (auto s = Live(state_); s && !s->inSequence) s->paused = true;
}

void Tween::Play() {
    auto s = Live(state_);
    if (!s || s->inSequence || !s->paused) return;
    s->paused = false;
    // If the tween has not had its first step yet, Advance will report OnPlay then, so calling it
    // here would report it twice.
    if (s->playedOnce) detail::Call(*s, &TweenState::Hooks::onPlay, "OnPlay");
}

void Tween::Goto(float time, bool andPlay) {
    auto s = Live(state_);
    if (!s || s->inSequence || detail::TargetGone(*s)) return;
    if (!s->playedOnce) {
        s->playedOnce = true;
        detail::Call(*s, &TweenState::Hooks::onPlay, "OnPlay");
    }
    if (!s->started) {
        // Jumping counts the delay as served, so the given time is measured from the start of the
        // first loop.
        s->delayElapsed = s->delay;
        detail::Begin(*s, true);
    }
    if (s->killed) return;
    // Set before moving, so a callback that pauses or resumes the tween has the last word.
    s->paused = !andPlay;
    // The time runs across loops: with duration 2, going to 5 lands in loop 2, one second in.
    // Reaching the end completes the tween even when it is left paused.
    detail::MoveTo(*s, std::max(0.0f, time));
}

bool Tween::IsActive() const { return Live(state_) != nullptr; }
bool Tween::IsPlaying() const {
    auto s = Live(state_);
    // Also true while the delay is still running.
    return s && !s->paused;
}
float Tween::Elapsed() const {
    auto s = Live(state_);
    // Seconds into the current loop, not since the start: duration 2 at position 5 reads 1.
    return s ? static_cast<float>(detail::Locate(*s, s->position).local) : 0.0f;
}
int Tween::CompletedLoops() const {
    auto s = Live(state_);
    if (!s) return 0;
    auto p = detail::Locate(*s, s->position);
    // The end is reported as the last loop's index, one less than the number done: three loops
    // read 2 during the third and 3 at the end.
    return p.finished ? s->loops : p.loop;
}
float Tween::Duration() const {
    auto s = Live(state_);
    if (!s) return 0;
    // Children may have been changed since they were added; once started, the length is fixed by
    // Begin.
    if (s->isSequence && !s->started) detail::RecomputeSequenceDuration(*s);
    return static_cast<float>(s->duration);
}
float Tween::timeScale() const {
    auto s = Live(state_);
    return s ? s->timeScale : 0.0f;
}
bool Tween::operator==(const Tween& other) const {
    // Compares ownership, not the pointed-to state, so two handles to the same tween stay equal
    // after it has been freed.
    return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
}

Signal Tween::Completion() const {
    if (auto s = Live(state_)) {
        auto& completion = s->MakeHooks().completion;
        // Made on first request. It fires from MarkKilled, so a plain kill releases a waiter just
        // as completion does.
        if (!completion) completion.emplace();
        return *completion;
    }
    // A tween that is already over hands back a fired signal, so waiting on it does not hang.
    Signal done;
    done.Fire();
    return done;
}

// --- sequences ---

namespace {
void AddEntry(TweenState& seq, double at, std::shared_ptr<TweenState> child, Action callback) {
    TweenState::Entry e;
    e.at = std::max(0.0, at);
    e.tween = std::move(child);
    e.callback = std::move(callback);
    // Kept ordered by time; equal times play in the order they were added.
    auto pos = std::upper_bound(seq.entries.begin(), seq.entries.end(), e.at,
                                [](double t, const TweenState::Entry& x) { return t < x.at; });
    seq.entries.insert(pos, std::move(e));
    // Updated at once because the next Append reads the duration as its start time.
    detail::RecomputeSequenceDuration(seq);
}

std::shared_ptr<TweenState> Adoptable(const Tween& t, const TweenState& seq) {
    auto child = t.Lock();
    // A child must be unstarted and free, since the sequence takes over its clock. On null the
    // callers leave the sequence as it was.
    if (!child || child->killed || child.get() == &seq || child->inSequence || child->started) return nullptr;
    return child;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    auto s = Live(state_);
    // Once started, the entries and the length are settled, so later additions are ignored.
    if (!s || s->started) return *this;
    if (auto child = Adoptable(tween, *s)) {
        detail::Adopt(*child);
        double at = s->duration;
        // Remembered for Join: appending A of 2 seconds, joining a shorter B and appending C puts
        // A and B at 0 and C at 2.
        s->lastInsertAt = at;
        AddEntry(*s, at, child, nullptr);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto s = Live(state_);
    if (!s || s->started) return *this;
    if (auto child = Adoptable(tween, *s)) {
        detail::Adopt(*child);
        // Starts with the tween last appended or inserted; intervals and callbacks added since do
        // not move that point.
        AddEntry(*s, s->lastInsertAt, child, nullptr);
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    auto s = Live(state_);
    if (!s || s->started) return *this;
    if (auto child = Adoptable(tween, *s)) {
        detail::Adopt(*child);
        // A following Join lines up with this tween, not with the last appended one.
        s->lastInsertAt = std::max(0.0f, atTime);
        AddEntry(*s, atTime, child, nullptr);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = Live(state_);
    if (!s || s->started) return *this;
    // An empty callback slot holds the time.
    AddEntry(*s, s->duration + std::max(0.0f, seconds), nullptr, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(Action fn) {
    auto s = Live(state_);
    if (!s || s->started) return *this;
    // Placed at the current end, so it runs once what was added before has played; a later Append
    // shares that time but comes after it in order.
    AddEntry(*s, s->duration, nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Action fn) {
    auto s = Live(state_);
    if (!s || s->started) return *this;
    AddEntry(*s, atTime, nullptr, std::move(fn));
    return *this;
}

// --- creators and kills ---

namespace Tweens {

Tween Interval(Entity* target, float duration) {
    // Enrols a bare state with no value attached; its delay, loops and callbacks run as for other
    // tweens.
    return detail::Enroll(std::make_shared<TweenState>(), target, duration);
}

Sequence NewSequence(Entity* target) {
    auto s = std::make_shared<TweenState>();
    // Starts with no length and grows as entries are added. The local pointer is kept, since the
    // flags still have to be set and the handle made from it.
    if (!detail::Enroll(s, target, 0)) return {};
    s->isSequence = true;
    s->ease = Ease::Linear;
    return Sequence(s);
}

int KillTarget(Entity* target, bool complete) {
    World* world = World::CurrentOrNull();
    if (!world || !target) return 0;
    Object* whole = nullptr;  // an object or its transform stands for all its parts
    if (auto* o = dynamic_cast<Object*>(target)) whole = o;
    else if (auto* t = dynamic_cast<Transform*>(target)) whole = &t->gameObject();
    return world->Module<detail::TweenModule>().KillWhere(
        [&](const TweenState& s) {
            if (s.id == target) return true;
            // Given an object or its transform, this also catches tweens bound to the object's
            // other components; for another component only the id match counts.
            return whole && detail::ObjectOf(s) == whole;
        },
        complete);
}

int KillTarget(const void* id, bool complete) {
    World* world = World::CurrentOrNull();
    if (!world || !id) return 0;
    // Matches the address alone, with no widening to a whole object.
    return world->Module<detail::TweenModule>().KillWhere([&](const TweenState& s) { return s.id == id; }, complete);
}

int KillAll(bool complete) {
    World* world = World::CurrentOrNull();
    if (!world) return 0;
    // Children are not visited here, as they go down with their sequence.
    return world->Module<detail::TweenModule>().KillWhere([](const TweenState&) { return true; }, complete);
}

int CountTarget(Entity* target) {
    World* world = World::CurrentOrNull();
    if (!world || !target) return 0;
    int n = 0;
    for (auto& s : world->Module<detail::TweenModule>().running)
        if (!s->killed && !s->inSequence && (s->id == target || s->target.Get() == target)) ++n;
    return n;
}

}  // namespace Tweens

}  // namespace engine
