/*
 * Plays a timed night scene and then lets one of two choices settle the level. Start puts her to
 * sleep and launches Night, which runs the break-in on fixed waits and ends by opening chat1.
 * Investigate and CallPolice each close that box and start their own routine, one ending in the
 * next level and the other in a failure. Scene references are tested before this class uses them
 * directly, so an unset one skips its step while the clock runs on.
 */
#include "game/levels/series2/Level27.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;

// The row is set up and the stage begun here, so its codes and the fail screen's Restart name
// this level and not the one played before it.
void Level27::Start() {
    LevelKit::BeginStages(level, stage, stageCount);
    if (engine::Animator* a = maGirl ? maGirl->GetAnimator() : nullptr) {
        a->SetBool("Sleep", true);
        a->Play("Sleeping Idle");
    }
    if (scaryBoy && Objectposition) scaryBoy->MoveTo(Objectposition.Get());
    StartRoutine(Night());
}

void Level27::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

// The position is read once at the call, so the turn aims at where the point was then and does not
// follow it.
void Level27::Face(const engine::Ref<engine::Transform>& point, float seconds) {
    if (scaryBoy && point) engine::Tweens::LookAt(scaryBoy->transform(), point->position(), seconds);
}

// Moves and clips are started but not awaited, so each wait has to be long enough for the step
// before it. The waits add up to 15.1 seconds before chat1 opens; changing one shifts everything
// after it.
engine::Routine Level27::Night() {
    co_await engine::WaitSeconds(0.8f);
    LevelKit::SetActive(sleepingCam, false);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::Play(scaryBoy, "vault");
    co_await engine::WaitSeconds(1.8f);
    if (scaryBoy && getobjectposition) scaryBoy->MoveTo(getobjectposition.Get());
    co_await engine::WaitSeconds(1.9f);
    Face(compasstable, 0.2f);
    LevelKit::Play(scaryBoy, "Picking Up Object");
    co_await engine::WaitSeconds(2.4f);
    Face(getoutPosition, 0.5f);
    co_await engine::WaitSeconds(2.6f);
    LevelKit::Play(scaryBoy, "vault");
    LevelKit::SetActive(focusCam, true);
    LevelKit::SetActive(scaryBoyItem, true);
    // He rises to height 10 in 0.2 seconds while the item travels for 0.7. The 2.8 second wait
    // outlasts both tweens, so they are finished before MoveTo takes him over.
    if (scaryBoy) engine::Tweens::MoveY(scaryBoy->transform(), kIntruderRise, 0.2f);
    if (scaryBoyItem && scaryBoyItem2) engine::Tweens::Move(scaryBoyItem->transform(), scaryBoyItem2->position(), 0.7f);
    co_await engine::WaitSeconds(2.8f);
    if (scaryBoy && getoutPosition) scaryBoy->MoveTo(getoutPosition.Get());
    co_await engine::WaitSeconds(0.5f);
    if (engine::Animator* a = maGirl ? maGirl->GetAnimator() : nullptr) a->SetBool("Sleep", false);
    LevelKit::SetActive(mascaryboy, false);
    co_await engine::WaitSeconds(0.55f);
    // The awake figure replaces the sleeping one with no wait between the two calls, so no frame
    // passes without her.
    LevelKit::SetActive(magirl2, true);
    LevelKit::SetActive(magirl1, false);
    LevelKit::SetActive(focusCam, false);
    co_await engine::WaitSeconds(0.25f);
    if (chat1) chat1->ShowChatBoxWithAnim(2.5f, 3);
}

void Level27::Investigate() {
    if (magirl2human && droppedCompass) magirl2human->MoveTo(droppedCompass.Get());
    Hide(chat1);
    StartRoutine(PickUp());
}

engine::Routine Level27::PickUp() {
    // These two seconds cover the walk begun in Investigate; the load follows 6.2 seconds after
    // the choice.
    co_await engine::WaitSeconds(2);
    LevelKit::Play(magirl2human, "Picking Up");
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(4.2f);
    LevelKit::EndAndLoadNext();
}

void Level27::CallPolice() {
    Hide(chat1);
    LevelKit::SetActive(mascaryboy, false);
    if (canvasFade) canvasFade->FadeToBlack();
    StartRoutine(Police());
}

// The policeman is switched on at 0.42 seconds and starts talking at 0.92, both before the fade
// back begins at 1.47. The failure comes at 3.47, leaving two seconds to see her cry.
engine::Routine Level27::Police() {
    co_await engine::WaitSeconds(0.42f);
    LevelKit::SetActive(policeman2, true);
    co_await engine::WaitSeconds(0.5f);
    if (policeMan && magirl2) policeMan->TalkTo(&magirl2->transform());
    co_await engine::WaitSeconds(0.55f);
    if (canvasFade) canvasFade->FadeToClear();
    if (magirl2human) magirl2human->Cry();
    co_await engine::WaitSeconds(2);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

REFLECT(Level27,
        FIELDS(level, stage, stageCount, canvasFade, magirl1, maGirl, magirl2, magirl2human, scaryBoy, mascaryboy,
               scaryBoyItem, scaryBoyItem2, policeMan, policeman2, chat1, sleepingCam, focusCam, Objectposition,
               getobjectposition, compasstable, getoutPosition, droppedCompass),
        OPTIONAL(canvasFade, magirl1, maGirl, magirl2, magirl2human, scaryBoy, mascaryboy, scaryBoyItem, scaryBoyItem2,
                 policeMan, policeman2, chat1, sleepingCam, focusCam, Objectposition, getobjectposition, compasstable,
                 getoutPosition, droppedCompass),
        METHODS(Investigate, CallPolice, SetStageUI))
