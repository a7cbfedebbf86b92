/*
 * Start launches a single coroutine that plays the whole scene. Each wait counts from the step
 * before it, so lengthening one delay pushes back everything after it, and an unset camera or
 * bubble skips its own step without stopping the run.
 */
#include "game/levels/series1/Level15.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void Level15::Start() { StartRoutine(Play()); }

engine::Routine Level15::Play() {
    LevelKit::BeginStages(level, stage, stageCount);
    co_await engine::WaitSeconds(kFirstCamDelay);
    LevelKit::SetActive(cam2, true);
    if (cam2) engine::Tweens::LocalRotate(cam2->transform(), {4, 357, 0}, kPanSeconds).SetEase(engine::Ease::InSine);
    co_await engine::EndOfFrame();
    if (auto* vcam = LevelKit::On<VirtualCamera>(cam2)) {
        vcam->SetFOV(35);
        vcam->SetDistance(3);
    }
    // Equals kPanSeconds, both 2.5, so cam3 takes over about when the pan of cam2 ends.
    co_await engine::WaitSeconds(kSecondCamDelay);
    LevelKit::SetActive(cam3, true);
    co_await engine::WaitSeconds(kLineDelay);
    LevelKit::ShowBubble(maGirlBubble, 0);
    StageUI::EndStage(true, false);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, kBlackDelay);
}

REFLECT(Level15, FIELDS(level, stage, stageCount, canvasFade, maGirlBubble, cam2, cam3),
        OPTIONAL(canvasFade, maGirlBubble, cam2, cam3))
