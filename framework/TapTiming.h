#pragma once
#include <functional>

#include "engine/core/Delegate.h"
#include "engine/core/SceneEvent.h"
#include "framework/Easing.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

class TapTiming;

// Grades consumers give a decision; the meter itself does not grade.
enum class TapTimingSuccess : int { Perfect = 0, Great = 1, Cool = 2, Good = 3, NotBad = 4, Bad = 5, Painful = 6, Weak = 7 };

using TapTimingEvent = engine::SceneEvent<TapTiming*>;
using FloatEvent = engine::SceneEvent<float>;

// A decision meter: a value in 0..1 that sweeps by itself or under the player's touches and is
// frozen, after a short braking, when the player decides. The frozen value is the decision.
class TapTiming : public ScriptBase {
public:
    enum class TapType : int { SingleTap = 0, HoldAndRelease = 1, RepetitiveTap = 2, Slider = 3, DoubleSlider = 4, Custom = 5 };
    enum class LoopType : int { OneShot = 0, Yoyo = 1, Startover = 2 };

    TapType tapType = TapType::SingleTap;
    Easing easingType = Easing::InOutSine;
    LoopType loopType = LoopType::Yoyo;
    float stopDuration = 0.1f;
    float lapDuration = 1.0f;
    float movementDuration = 1.0f;
    float movePercent = 0.12f;
    float decreaseSpeed = 0.1f;
    float stopTime = 0.5f;
    bool customInput = false;
    bool autoActivateInput = false;

    TapTimingEvent onInitialize;
    FloatEvent onDecisionComplete;
    FloatEvent customDecisionComplete;
    FloatEvent onStartEvent;
    FloatEvent onUpdateEvent;
    FloatEvent onMoveBeginEvent;
    FloatEvent onMoveUpdateEvent;
    FloatEvent onMoveEndEvent;
    FloatEvent onDecrease;
    FloatEvent onStartOver;

    float currentValue = 0;
    float dynamicSpeed = 0;
    engine::RoutineHandle moveRoutine;
    bool isWaitingInput = false;

    void OnEnable() override;
    void Update() override;

    // Subscribing twice leaves one subscription, so one release makes one decision.
    void ActivateInput();
    void DeactivateInput();

    void MovementStart(float lap, engine::Action onStart, float startFrom);
    void TouchBegin(const engine::Boxed&);
    void TouchHold(const engine::Boxed&);
    void TouchEnd(const engine::Boxed&);
    void TouchEndCustomCall();
    void AutoStop();
    void Stop(float stopSpeed, engine::Action onStop);
    void MoveForward(float amount, float speed, engine::Action onComplete);
    void MoveBackward(float amount, float speed, engine::Action onComplete);
    void AutoDecrease();
    void AutoMoveForward();
    void AutoMoveBackward();
    void CustomValueSet(float value);
    void Startover();
    void AddCustomDecisionCompleteEvent(engine::Delegate<float> action);
    void SetCustomDecisionCompleteEvent(FloatEvent event);
    static float DurationToSpeed(float duration) { return 1.0f / duration; }

private:
    void StopMove();
    engine::Routine Move(float speed, float target, engine::Action onComplete, engine::Action onStart, engine::Action onUpdate);
    engine::Routine Sink();
    engine::Routine StopDecision(float stopSpeed, engine::Action onStop);
    engine::RoutineHandle stopRoutine_;
};

}  // namespace QZGameBase
