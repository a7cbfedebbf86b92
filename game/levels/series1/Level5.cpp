/*
 * Plays the closing of the door as one timed sequence, started by the scene, and ends the level
 * after it. The first call to Scene5CloseDoor sets closing_ and later calls are dropped.
 */
#include "game/levels/series1/Level5.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

void Level5::Start() { LevelKit::BeginStages(level, stage, stageCount); }

void Level5::Scene5CloseDoor(float delay) {
    if (closing_) {
        engine::Log::Info("Level5: the door is already closing");
        return;
    }
    closing_ = true;
    StartRoutine(CloseDoor(delay));
}

engine::Routine Level5::CloseDoor(float delay) {
    co_await engine::WaitSeconds(delay);
    // The weight goes to 0 before the targets change, and kLetGoSeconds gives the hands time to
    // let go, so they are not pulled straight from one target to the next.
    if (handIKTarget) handIKTarget->SetWeight(0);
    co_await engine::WaitSeconds(kLetGoSeconds);
    if (handIKTarget) {
        // The left hand takes the handle; the right, without a target, stays down.
        handIKTarget->SetRightHand(static_cast<engine::Transform*>(nullptr));
        handIKTarget->SetLeftHand(doorHoldTarget.Get());
        handIKTarget->SetWeight(1);
    }
    co_await engine::WaitSeconds(kReachSeconds);
    // Enabling the tween starts the door's swing, after the hand has had kReachSeconds to get to
    // the handle. With a delay of 0 that is at 1.75 s, and the level ends at 2 s.
    if (simpleTween) simpleTween->SetEnabled(true);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(kEndDelay);
    GameLoop::LevelEnd();
}

REFLECT(Level5, FIELDS(level, stage, stageCount, activeHuman, handIKTarget, doorHoldTarget, simpleTween, canvasFade),
        OPTIONAL(activeHuman, handIKTarget, doorHoldTarget, simpleTween, canvasFade), METHODS(Scene5CloseDoor))
