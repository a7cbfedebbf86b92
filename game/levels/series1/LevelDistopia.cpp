/*
 * Runs a fixed scene with no player choice, from a thought bubble through tears to a failed level.
 */
#include "game/levels/series1/LevelDistopia.h"

#include "engine/core/Reflection.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

void LevelDistopia::Start() { StartRoutine(Run()); }

engine::Routine LevelDistopia::Run() {
    co_await engine::EndOfFrame();
    LevelKit::SetActive(cam, true);
    LevelKit::EnsureEventSystem(eventSystem);
    // After the first frame's end, the bubble shows at 2.5 s, she cries at 3 s, and at 4.25 s the
    // bubble goes and the level fails. Each delay counts from the step before it.
    co_await engine::WaitSeconds(kBubbleDelay);
    if (chatBubble) chatBubble->SimpleFadeTo1Fixed(0);
    co_await engine::WaitSeconds(kCryDelay);
    if (maGirl) maGirl->Cry();
    co_await engine::WaitSeconds(kFailDelay);
    if (chatBubble) chatBubble->SimpleFadeTo0Fixed(0);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(LevelDistopia, FIELDS(maGirl, cam, chatBubble, eventSystem), OPTIONAL(maGirl, cam, chatBubble, eventSystem))
