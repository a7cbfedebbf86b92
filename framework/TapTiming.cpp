/*
 * Moves currentValue with one movement routine at a time and ends it with a separate braking
 * routine. The two meet in dynamicSpeed: Move sets it and reads it again each frame, while
 * StopDecision lowers it to zero, so the value glides to rest instead of freezing at once. Only
 * then is the value reported and the movement routine stopped. Sweeps chain through completion
 * callbacks, AutoMoveForward and AutoMoveBackward starting each other.
 */
#include "framework/TapTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"

namespace QZGameBase {

void TapTiming::OnEnable() {
    ScriptBase::OnEnable();
    // The other tap types get neither input nor a sweep here, whatever autoActivateInput says;
    // they wait for a call to ActivateInput or Startover.
    if (tapType == TapType::Custom) {
        if (autoActivateInput) ActivateInput();
    } else if (tapType == TapType::SingleTap) {
        if (autoActivateInput) ActivateInput();
        MovementStart(lapDuration, {}, 0.0f);
    }
    onInitialize.Invoke(this);
}

void TapTiming::Update() { onUpdateEvent.Invoke(currentValue); }

void TapTiming::ActivateInput() {
    // With customInput set, both this and DeactivateInput leave the bus alone, and the owner of
    // the input has to call the touch methods itself.
    if (customInput) return;
    DeactivateInput();
    AddEvent(EventName::TouchBegin, BUS_LISTENER(TouchBegin));
    AddEvent(EventName::TouchHold, BUS_LISTENER(TouchHold));
    AddEvent(EventName::TouchEnd, BUS_LISTENER(TouchEnd));
}

void TapTiming::DeactivateInput() {
    if (customInput) return;
    RemoveEvent(EventName::TouchBegin, BUS_LISTENER(TouchBegin));
    RemoveEvent(EventName::TouchHold, BUS_LISTENER(TouchHold));
    RemoveEvent(EventName::TouchEnd, BUS_LISTENER(TouchEnd));
}

void TapTiming::StopMove() {
    if (moveRoutine) StopRoutine(moveRoutine);
    moveRoutine = {};
}

void TapTiming::MovementStart(float lap, engine::Action, float startFrom) {
    StopMove();
    // Stored before AutoMoveForward, which takes its speed from it, as do the later sweeps. A lap
    // is one direction: 2 s gives a speed of 0.5, so there and back takes 4 s.
    lapDuration = lap;
    currentValue = startFrom;
    onStartEvent.Invoke(startFrom);
    AutoMoveForward();
}

void TapTiming::AutoMoveForward() {
    StopMove();
    moveRoutine = StartRoutine(Move(DurationToSpeed(lapDuration), 1.0f, engine::Action(this, [this] { AutoMoveBackward(); }), {}, {}));
}

void TapTiming::AutoMoveBackward() {
    // loopType matters for HoldAndRelease alone; a SingleTap meter swings back and forth under any
    // setting.
    if (tapType == TapType::HoldAndRelease && loopType == LoopType::OneShot) return;  // the sweep rests at 1
    if (tapType == TapType::HoldAndRelease && loopType == LoopType::Startover) {
        currentValue = 0;
        AutoMoveForward();
        return;
    }
    StopMove();
    moveRoutine = StartRoutine(Move(DurationToSpeed(lapDuration), 0.0f, engine::Action(this, [this] { AutoMoveForward(); }), {}, {}));
}

void TapTiming::TouchBegin(const engine::Boxed&) {
    if (tapType == TapType::RepetitiveTap) {
        const float room = 1.0f - currentValue;
        // Each tap covers a share of what is left, so gains shrink near the top: from 0.5 with
        // movePercent 0.12 the target is 0.56. At speed 5 the move takes 0.2 s, then the value
        // starts sinking.
        MoveForward(room * movePercent, 5.0f, engine::Action(this, [this] { AutoDecrease(); }));
        // Cancelling first makes every tap restart the countdown, so the decision falls when the
        // taps cease. With stopTime 0.5 the wait is 0.5 s at value 0 and 0.15 + 0.175 = 0.325 s at
        // value 0.5.
        CancelInvoke("AutoStop");
        Invoke("AutoStop", stopTime * 0.3f + room * stopTime * 0.7f);
    } else if (tapType == TapType::HoldAndRelease) {
        MovementStart(movementDuration, {}, 0.0f);
    }
}

void TapTiming::TouchHold(const engine::Boxed&) {}

void TapTiming::TouchEnd(const engine::Boxed&) { TouchEndCustomCall(); }

void TapTiming::TouchEndCustomCall() {
    // A release decides nothing for RepetitiveTap, whose decision comes from AutoStop.
    if (tapType == TapType::SingleTap || tapType == TapType::HoldAndRelease || tapType == TapType::Custom)
        Stop(1.0f / stopDuration, {});
}

void TapTiming::AutoStop() { Stop(1.0f / stopDuration, {}); }

void TapTiming::Stop(float stopSpeed, engine::Action onStop) {
    // Input goes first, so touches during the braking cannot start another movement. This happens
    // even for an inactive object, which then gets no braking and no decision.
    DeactivateInput();
    if (!gameObject().activeInHierarchy()) return;
    // A new stop replaces one still braking, so the earlier one's onStop and decision events do
    // not follow as well.
    if (stopRoutine_) StopRoutine(stopRoutine_);
    stopRoutine_ = StartRoutine(StopDecision(stopSpeed, std::move(onStop)));
}

void TapTiming::MoveForward(float amount, float speed, engine::Action onComplete) {
    StopMove();
    moveRoutine = StartRoutine(Move(speed, std::min(currentValue + amount, 1.0f), std::move(onComplete), {}, {}));
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
}

void TapTiming::MoveBackward(float amount, float speed, engine::Action onComplete) {
    StopMove();
    moveRoutine = StartRoutine(Move(speed, std::max(currentValue + amount, 0.0f), std::move(onComplete), {}, {}));
}

void TapTiming::AutoDecrease() {
    StopMove();
    moveRoutine = StartRoutine(Sink());
}

void TapTiming::CustomValueSet(float value) {
    if (tapType != TapType::Custom) return;
    currentValue = value;
    onMoveUpdateEvent.Invoke(value);
}

// Only resets the value and listens again; it starts no sweep. Input stays off while the
// onStartOver listeners run.
void TapTiming::Startover() {
    DeactivateInput();
    currentValue = 0;
    onStartOver.Invoke(0.0f);
    ActivateInput();
    isWaitingInput = true;
}

void TapTiming::AddCustomDecisionCompleteEvent(engine::Delegate<float> action) { customDecisionComplete.AddListener(std::move(action)); }

void TapTiming::SetCustomDecisionCompleteEvent(FloatEvent event) { customDecisionComplete = std::move(event); }

engine::Routine TapTiming::Move(float speed, float target, engine::Action onComplete, engine::Action onStart, engine::Action onUpdate) {
    if (onStart) onStart();
    onMoveBeginEvent.Invoke(currentValue);
    const float begin = currentValue;
    // Fixed at the start, so one loop serves both directions. A value already at the target skips
    // the loop and completes without waiting a frame.
    const bool forward = begin <= target;
    float t = 0;
    dynamicSpeed = speed;
    while (forward ? currentValue < target : currentValue > target) {
        co_await engine::EndOfFrame();
        // t is progress along this move, not the value: from 0.2 to 0.8, an eased progress of 0.5
        // gives 0.2 + 0.6 * 0.5 = 0.5. While dynamicSpeed is zero t stands still and the routine
        // idles until stopped.
        t = std::min(t + engine::Time::deltaTime * dynamicSpeed, 1.0f);
        currentValue = begin + (target - begin) * std::clamp(Easings::Ease(t, easingType), 0.0f, 1.0f);
        if (onUpdate) onUpdate();
        onMoveUpdateEvent.Invoke(currentValue);
        // Rounding can leave the value a hair short of the target at t = 1.
        if (t >= 1.0f) break;
    }
    currentValue = target;
    if (onComplete) onComplete();
    onMoveEndEvent.Invoke(currentValue);
}

engine::Routine TapTiming::Sink() {
    // The value is held at 0 or above, so it is the braking that ends this loop, through the
    // dynamicSpeed left over from the last Move.
    while (dynamicSpeed > 0 && currentValue >= 0) {
        // Sinks faster the lower it is: with decreaseSpeed 0.1, 0.05 per second at 0.5 and nothing
        // at 1.
        currentValue = std::max(currentValue - engine::Time::deltaTime * decreaseSpeed * (1.0f - currentValue), 0.0f);
        onDecrease.Invoke(currentValue);
        co_await engine::EndOfFrame();
    }
}

engine::Routine TapTiming::StopDecision(float stopSpeed, engine::Action onStop) {
    const float beginSpeed = dynamicSpeed;
    float s = 0;
    // A meter that no Move has driven has zero speed, so it skips the braking and decides at once.
    while (dynamicSpeed > 0) {
        s = std::min(s + engine::Time::deltaTime * stopSpeed, 1.0f);
        // Scales the speed found at the start, not the current one. A third of the way through,
        // sin(30 degrees) = 0.5 leaves half of it; at s = 1 it reaches zero and the loop ends.
        dynamicSpeed = beginSpeed * (1.0f - std::clamp(std::sin(s * std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f));
        co_await engine::EndOfFrame();
    }
    isWaitingInput = false;
    if (onStop) onStop();
    onDecisionComplete.Invoke(currentValue);
    customDecisionComplete.Invoke(currentValue);
    // One-shot listeners added at run time; the scene's own bindings stay.
    customDecisionComplete.RemoveAllListeners();
    InvokeEvent(EventName::TapTimingDecisionComplete, engine::Boxed(currentValue));
    StopMove();
    engine::Haptics::Play(engine::HapticPattern::HeavyImpact);
}

}  // namespace QZGameBase

using QZGameBase::TapTiming;
using TapType = QZGameBase::TapTiming::TapType;
using TapLoopType = QZGameBase::TapTiming::LoopType;
using QZGameBase::TapTimingSuccess;
REFLECT_ENUM(TapType, SingleTap, HoldAndRelease, RepetitiveTap, Slider, DoubleSlider, Custom)
REFLECT_ENUM(TapLoopType, OneShot, Yoyo, Startover)
REFLECT_ENUM(TapTimingSuccess, Perfect, Great, Cool, Good, NotBad, Bad, Painful, Weak)
REFLECT(TapTiming, BASE(QZGameBase::ScriptBase),
        FIELDS(tapType, easingType, loopType, stopDuration, lapDuration, movementDuration, movePercent, decreaseSpeed, stopTime,
               customInput, autoActivateInput, onInitialize, onDecisionComplete, customDecisionComplete, onStartEvent, onUpdateEvent,
               onMoveBeginEvent, onMoveUpdateEvent, onMoveEndEvent, onDecrease, onStartOver),
        METHODS(ActivateInput, DeactivateInput, TouchEndCustomCall, AutoStop, AutoDecrease, CustomValueSet, Startover))
