/*
 * Walks the heroine to a target and fails the level 2 s after she arrives. The camera and event
 * system are set up by a separate routine at the end of the first frame, whether or not she can
 * walk.
 */
#include "game/levels/series1/LevelChurch.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void LevelChurch::Start() {
    if (maGirl && target) maGirl->MoveTo(target.Get(), engine::Action(this, [this] { NothingHere(); }));
    else engine::Log::Warning("LevelChurch: no heroine or walk target set, so the scene never fails the level");
    StartRoutine(SwitchOn());
}

engine::Routine LevelChurch::SwitchOn() {
    co_await engine::EndOfFrame();
    LevelKit::SetActive(vcam2, true);
    LevelKit::EnsureEventSystem(eventSystem);
}

void LevelChurch::NothingHere() {
    // One arrival fails the level once.
    if (arrived) return;
    // Set before anything else starts, since both the walk's callback and a scene binding can
    // reach this method; a second FailLater would fail the level twice.
    arrived = true;
    if (maGirl) maGirl->LookAround();
    if (girlBubble) girlBubble->SimpleFadeTo1Fixed(0);
    StartRoutine(FailLater());
}

engine::Routine LevelChurch::FailLater() {
    co_await engine::WaitSeconds(kFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(LevelChurch, FIELDS(maGirl, target, girlBubble, vcam2, eventSystem),
        OPTIONAL(maGirl, target, girlBubble, vcam2, eventSystem), METHODS(NothingHere))
