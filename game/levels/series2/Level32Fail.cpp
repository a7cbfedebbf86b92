/*
 * Plays a short failing scene without any choice: Start makes sure a level place is set and starts
 * Run, which goes through speech, panic and flight by fixed waits. The failure is reported 4.8 s
 * after the first frame's end, the stage first and then the level.
 */
#include "game/levels/series2/Level32Fail.h"

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/shell/GameLoop.h"
#include "game/ui/StageUI.h"

// The stage row is left alone: the failing level's number and passed-stage count carry over.
// Opened by name with no level played before it, the failure counts against level 32's place.
void Level32Fail::Start() {
    if (*StageUI::CurrentLevel == 0) StageUI::SetStageUI(level, stageCount);
    StartRoutine(Run());
}

engine::Routine Level32Fail::Run() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
    co_await engine::WaitSeconds(0.75f);
    LevelKit::ShowBubble(myBoyChatBubble, 0);
    co_await engine::WaitSeconds(1.75f);
    LevelKit::SetActive(wolfCam, true);
    co_await engine::WaitSeconds(0.1f);
    LevelKit::HideBubble(myBoyChatBubble);
    if (myGirl) {
        myGirl->StopMoving();
        myGirl->Panic(nullptr);
    }
    co_await engine::WaitSeconds(0.2f);
    if (myBoy) {
        myBoy->StopMoving();
        myBoy->Panic(nullptr);
    }
    co_await engine::WaitSeconds(1);
    // Someone without a target is not sent anywhere and just panics on the spot.
    if (myGirl && escapeGirlTarget) myGirl->MoveTo(escapeGirlTarget.Get(), 1, false, 0, nullptr, 1);
    if (myBoy && escapeBoyTarget) myBoy->MoveTo(escapeBoyTarget.Get(), 1, false, 0, nullptr, 1);
    if (wolfCam) {
        // Only the yaw changes, to 150 in world angles; pitch and roll are kept. The turn takes 1
        // s, as long as the wait after it, so it is finishing when the failure comes.
        const glm::vec3 e = wolfCam->transform().eulerAngles();
        engine::Tweens::Rotate(wolfCam->transform(), glm::vec3(e.x, 150, e.z), 1);
    }
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(Level32Fail, BASE(LevelBase), FIELDS(myBoy, myBoyChatBubble, wolfCam, escapeGirlTarget, escapeBoyTarget, eventSystem),
        OPTIONAL(eventSystem))
