#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Animator;
}

// The player's runner in red light, green light: a held finger runs, a lifted one freezes her in a
// stop pose. Any touch in red reports her to the guards; shot, she fails the game 1.5 s later;
// over the finish she rolls and wins 2.5 s later.
class HoldToRun : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Animator> animator;  // taken at start
    bool canRun = false;
    float currentRunSpeed = 0;
    bool waitingToKill = false;

    static constexpr float kMaxSpeed = 0.9f;
    static constexpr float kSpeedRise = 2.5f;
    static constexpr float kFailDelay = 1.5f;
    static constexpr float kWinDelay = 2.5f;

    void OnEnable() override;
    void Start() override;

    void SetFirstMove(const engine::Boxed&);
    void TouchBegin(const engine::Boxed&);
    void TouchHold(const engine::Boxed&);
    void TouchEnd(const engine::Boxed&);
    void AddToKillList(const engine::Boxed&);
    void CompleteRun();

private:
    bool Controllable() const;
    void KillCheck();
    engine::Routine WatchForShot();
    engine::Routine EndAfter(float seconds);
    void RaiseResult(QZGameBase::EventName result, const engine::Boxed& payload);
    bool finished = false;
    bool resultRaised = false;
};
