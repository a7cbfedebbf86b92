#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Animator;
}

// A computer runner of the red-light game: runs in green, stops in red (one time in four too
// late, and it reports itself), rolls over the finish, and is shot if still on the field when
// time is up.
class SquidHumanController : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Animator> animator;  // empty in the scene: its own
    float maxRunSpeed = 0.9f;
    bool isActive = true;

    static constexpr float kSpeedRise = 2.5f;  // "Speed" per second on the first run

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void GreenLight(const engine::Boxed&);
    void RedLight(const engine::Boxed&);
    void TimeEnd(const engine::Boxed&);
    void StartMovement();
    void StopMovement();
    void CompleteRun();

private:
    engine::Routine After(float seconds, void (SquidHumanController::*step)());
    void Doom();
    bool rising = false;  // the first green light's speed-up
    bool sawGreen = false;
    bool done = false;    // no longer listening
};
