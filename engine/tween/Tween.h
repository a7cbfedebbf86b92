#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// The tween facility's eases. Scenes store them by name (reflected enum).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    Flash,  // swings end, start, end: a quick flicker that still lands on the end value
};

// Eased fraction for a linear fraction t in [0, 1]. Every ease maps 0 to 0 and 1 to 1.
float EvaluateEase(Ease ease, float t);

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues by the same change from where the last one ended
};

namespace detail {
struct TweenState;
}

// A handle on a tween or a sequence. Copyable; empty (every method harmless, queries false or 0)
// once the tween was killed or finished, or when it never had one. Setters chain:
//   Tweens::Move(t, p, 0.5f).SetDelay(1).SetEase(Ease::OutSine).OnComplete({this, [this] { Next(); }});
// Options are read when the tween starts (after its delay), so set them right after creating it.
class Tween {
public:
    Tween() = default;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);             // default OutQuad for tweens, Linear for sequences
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetUnscaled(bool unscaled = true);  // run on real time (Time::unscaledDeltaTime)
    Tween& SetTimeScale(float scale);          // own speed factor; may change while running
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
    Tween& From();                             // run from the end value to the current value
    // Binds the tween's life to `target` (killed when it is gone) and names it for KillTarget.
    Tween& SetTarget(Entity* target);
    // Names it for KillTarget(id) without binding its life (a shared material, a camera's lens).
    Tween& SetId(const void* id);

    // Owned callbacks: skipped when their owner is gone. Errors in them end only that call.
    Tween& OnPlay(Action fn);      // when it first plays, and each time Play resumes it
    Tween& OnStart(Action fn);     // once, when it starts after the delay
    Tween& OnUpdate(Action fn);    // every frame it advances, after the value is written
    Tween& OnComplete(Action fn);  // once, after the last loop (not when killed without completing)

    // Stops it. With complete, the end value is written and OnComplete runs first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Jumps to `time` seconds past the delay (loops included) and writes that value; plays on
    // from there with andPlay, else stays paused. Reaching the end completes the tween.
    void Goto(float time, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;    // active and not paused
    float Elapsed() const;     // seconds into the current loop
    int CompletedLoops() const;
    float Duration() const;    // one loop, without the delay
    float timeScale() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const;

    // co_await tween.Completion(): resumes after the tween finished or was killed. Already fired
    // for an empty handle, so a routine never waits on a tween that is gone.
    Signal Completion() const;

    // For the facility: handles are made from live states only.
    explicit Tween(const std::shared_ptr<detail::TweenState>& state) : state_(state) {}
    std::shared_ptr<detail::TweenState> Lock() const { return state_.lock(); }

protected:
    std::weak_ptr<detail::TweenState> state_;
};

// Tweens and callbacks on one timeline. Added tweens leave the running list and play at their
// place in the sequence; a sequence with its own target dies with it like any tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::TweenState>& state) : Tween(state) {}

    Sequence& Append(Tween tween);               // after everything so far
    Sequence& Join(Tween tween);                 // at the start of the last appended or inserted one
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Action fn);
    Sequence& InsertCallback(float atTime, Action fn);
};

namespace detail {
// What a tween animates: `capture` reads the start value when the tween starts (relative and
// from decide how the end is taken), `apply` writes the value at an eased fraction; `increments`
// counts the completed incremental loops to add on top.
struct TweenDriver {
    std::function<void(bool relative, bool from)> capture;
    std::function<void(float eased, int increments)> apply;
};
Tween MakeTween(Entity* target, float duration, TweenDriver driver);

// One tween or sequence. The facility's own record; callers hold Tween handles. The fields the
// frame pass reads for every running tween come first, so a plain tween's step touches little.
struct TweenState {
    virtual ~TweenState() = default;
    // Reads the start value (the base animates nothing: intervals and sequences).
    virtual void Capture(bool /*relative*/, bool /*from*/) {}
    virtual void Apply(float /*eased*/, int /*increments*/) {}

    // Progress.
    bool killed = false;
    bool paused = false;
    bool playedOnce = false;
    bool started = false;
    bool finished = false;
    bool inSequence = false;
    bool isSequence = false;
    bool hasTarget = false;
    // Options.
    bool unscaled = false;
    bool relative = false;
    bool from = false;
    enum class TargetKind : unsigned char { Other, Object, Component } targetKind = TargetKind::Other;
    bool floatValue = false;  // a ValueTween<float>, stepped without the virtual call
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int createdFrame = 0;
    int renderedLoop = -1;
    float timeScale = 1;
    double duration = 0;
    double position = 0;  // past the delay, all loops
    double reciprocal = 0, reciprocalOf = 0;  // 1 / duration, for the duration it was taken of
    double delay = 0;
    double delayElapsed = 0;
    Ref<Entity> target;
    const void* id = nullptr;

    // Callbacks and the completion signal, kept apart until a tween has one so a plain
    // tween's record stays small.
    struct Hooks {
        Action onPlay, onStart, onUpdate, onComplete;
        std::optional<Signal> completion;  // made when first asked for
    };
    std::unique_ptr<Hooks> hooks;
    Hooks& MakeHooks() {
        if (!hooks) hooks = std::make_unique<Hooks>();
        return *hooks;
    }

    // Sequences.
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenState> tween;  // or a callback
        Action callback;
        bool done = false;  // fired, or completed, in the current loop
    };
    std::vector<Entry> entries;
    double lastInsertAt = 0;

    // One pass through every loop; endless ones count once inside a sequence.
    double FullLength() const { return delay + duration * std::max(loops, 1); }
};

// Puts a new state on the current world's running list; an empty handle without a world.
Tween Enroll(std::shared_ptr<TweenState> state, Entity* target, float duration);

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
template <int N>
glm::vec<N, float> LerpValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}
inline Color LerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float AddValue(float a, float b) { return a + b; }
template <int N>
glm::vec<N, float> AddValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a + b;
}
inline Color AddValue(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float SubValue(float a, float b) { return a - b; }
template <int N>
glm::vec<N, float> SubValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a - b;
}
inline Color SubValue(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// A value tween through a getter and a setter, its values held in the state itself.
template <class T>
struct ValueTween final : TweenState {
    ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue)
        : setter(std::move(set)), end(endValue), endArg(endValue), getter(std::move(get)) {
        floatValue = std::is_same_v<T, float>;
    }

    void Capture(bool relative, bool from) override {
        T current = getter ? getter() : T{};
        T target = relative ? AddValue(current, endArg) : endArg;
        if (from) {
            start = target;
            end = current;
        } else {
            start = current;
            end = target;
        }
    }
    void Apply(float eased, int increments) override {
        if (!setter) return;
        T value = LerpValue(start, end, eased);
        if (increments > 0) {
            T change = SubValue(end, start);
            for (int i = 0; i < increments; ++i) value = AddValue(value, change);
        }
        setter(value);
    }

    // What each step reads first.
    std::function<void(T)> setter;
    T start{}, end{};
    T endArg;
    std::function<T()> getter;
};
}  // namespace detail

// Creating and stopping tweens. They run in Phase::Tweens of the current world, on game time
// unless SetUnscaled, and a tween created during a frame first moves on the next one.
namespace Tweens {

// From the current value (read by `getter` when the tween starts) to `end`. The tween dies with
// `target`; getter and setter are called only while it is alive. A null target binds nothing.
template <class T>
Tween To(Entity* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return detail::Enroll(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end), target,
                          duration);
}

// A tween with no value: waits `duration` (delays, loops and callbacks still apply).
Tween Interval(Entity* target, float duration);

Sequence NewSequence(Entity* target = nullptr);

// Kills every tween bound to `target`; for an object (or its transform) also the tweens bound
// to its components. Returns how many were killed.
int KillTarget(Entity* target, bool complete = false);
int KillTarget(const void* id, bool complete = false);  // tweens named with Tween::SetId
int KillAll(bool complete = false);
// Running tweens bound to `target` (paused ones included).
int CountTarget(Entity* target);

}  // namespace Tweens

}  // namespace engine
