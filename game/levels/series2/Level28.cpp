/*
 * Drives a two-stage conversation level that can also resume at its second stage. A normal run
 * goes from Start through Opening to chat1, where one answer loads a fail scene and the other
 * leads through BoatFound to BoyArrives. That routine opens chat2, whose answers run Refused or
 * Welcomed. On a retry, Awake jumps straight to BoyArrives and sets rewinding_, which makes Start
 * skip the opening. Bubbles and people are shared by these routines, so each one sets the text it
 * needs before showing a bubble.
 */
#include "game/levels/series2/Level28.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::HideBubble;
using LevelKit::ShowBubble;

namespace {
// Gives null both for an unset person and for one without the component, so callers need a single
// test.
HeadLookAt* LookOf(const engine::Ref<Human>& person) {
    return person ? person->gameObject().GetComponent<HeadLookAt>() : nullptr;
}
engine::Transform* TransformOf(const engine::Ref<Human>& person) { return person ? &person->transform() : nullptr; }
}  // namespace

// This relies on running before Start, which reads rewinding_. With CurrentStage at 0 the rewind
// request is cleared and the level plays from the beginning; at 1 it resumes with the boy.
void Level28::Awake() {
    if (!*GameLoop::Rewind) return;
    // Only a failure in the second stage has a checkpoint: the first was passed when the boy came.
    if (*StageUI::CurrentStage < 1) {
        GameLoop::Rewind = false;
        return;
    }
    rewinding_ = true;
    // One stage is counted as ended, standing in for the EndStage call in BoatFound that this path
    // skips.
    LevelKit::EndStagesAtFrameEnd(*this, 1);
    LevelKit::SetActive(boysCam, true);
    // He is put directly on the spot he walks to in FindSeaVehicle, so BoyArrives finds him in the
    // same place on either path.
    if (myBoy && myBoyTarget) myBoy->transform().SetPosition(myBoyTarget->position());
    BoyHearsAndComes();
}

void Level28::Start() {
    // Returning here keeps Opening from running over the BoyArrives routine that Awake has already
    // started; the stage row still has to be set up.
    if (rewinding_) {
        SetStageUI();
        return;
    }
    LevelBase::Start();
    StartRoutine(Opening());
}

engine::Routine Level28::Opening() {
    co_await engine::WaitSeconds(1);
    ShowBubble(myGirlBubble, 0);
    if (myGirl) myGirl->TalkTo(TransformOf(friendGirl));
    co_await engine::WaitSeconds(2);
    if (myGirl) myGirl->StopRunningAnims();
    HideBubble(myGirlBubble);
    ShowBubble(friendGirlBubble, 0);
    if (friendGirl) friendGirl->TalkTo(TransformOf(myGirl));
    co_await engine::WaitSeconds(2);
    if (friendGirl) friendGirl->StopRunningAnims();
    LevelKit::Show(chat1, 0);
}

void Level28::SwimThere() {
    LevelKit::Hide(chat1);
    HideBubble(friendGirlBubble);
    if (friendGirl && myBoyMoveTarget) friendGirl->MoveTo(myBoyMoveTarget.Get());
    if (myGirl && myGirlMoveTarget) myGirl->MoveTo(myGirlMoveTarget.Get());
    LevelKit::LoadAfterBlack(*this, canvasFade, 1.5f, kFailScene);
}

// The boy's walk and BoatFound run side by side. He has 1.5 seconds before he speaks, and nothing
// checks that he has arrived.
void Level28::FindSeaVehicle() {
    LevelKit::Hide(chat1);
    HideBubble(friendGirlBubble);
    if (HeadLookAt* look = LookOf(myGirl)) look->LookAtTo(nullptr);
    if (myBoy && myBoyTarget) myBoy->MoveTo(myBoyTarget.Get());
    if (myGirl) myGirl->TalkTo(nullptr);
    StartRoutine(BoatFound());
}

engine::Routine Level28::BoatFound() {
    co_await engine::WaitSeconds(0.5f);
    LevelKit::SetActive(boysCam, true);
    co_await engine::WaitSeconds(1);
    // The first stage is closed here, before BoyArrives opens the second with BeginStage.
    StageUI::EndStage(true, false);
    if (myGirl) myGirl->StopRunningAnims();
    BoyHearsAndComes();
}

// A plain method wraps the routine so that Awake, BoatFound and the scene can all start it the
// same way.
void Level28::BoyHearsAndComes() { StartRoutine(BoyArrives()); }

void Level28::LookAtBoy() {
    if (HeadLookAt* look = LookOf(myGirl)) look->LookAtTo(myBoy ? myBoy->GetAnimator() : nullptr);
}

engine::Routine Level28::BoyArrives() {
    ShowBubble(myBoyBubble, 0);
    if (myBoy) myBoy->TalkTo(nullptr);
    co_await engine::WaitSeconds(0.5f);
    if (myGirl) engine::Tweens::Rotate(myGirl->transform(), {0, 180, 0}, 0.5f);
    LookAtBoy();
    LevelKit::Show(chat2, 2);
    co_await engine::WaitSeconds(3);
    if (myBoy) myBoy->StopRunningAnims();
    // The second stage begins 3.5 seconds into this routine, after the boy has stopped talking.
    StageUI::BeginStage(false);
}

void Level28::NoYouCant() {
    HideBubble(myBoyBubble);
    LevelKit::Hide(chat2);
    StartRoutine(Refused());
}

engine::Routine Level28::Refused() {
    co_await engine::WaitSeconds(0.3f);
    // The bubble was hidden in NoYouCant, so the text changes out of sight before it is shown
    // again.
    if (ChatBubble* line = LevelKit::BubbleOf(myBoyBubble)) line->SetSecondAlternativeText();
    ShowBubble(myBoyBubble, 0);
    if (myBoy) myBoy->TalkTo(nullptr);
    co_await engine::WaitSeconds(2);
    // 382.017 is a full turn plus 22.017 degrees, so she ends up facing 22.017.
    if (myGirl) engine::Tweens::Rotate(myGirl->transform(), {0, 382.017f, 0}, 0.25f);
    if (myBoy && returnTarget) myBoy->MoveTo(returnTarget.Get());
    LevelKit::SetActive(boysCam, false);
    if (friendGirl) friendGirl->YellTo(nullptr);
    if (ChatBubble* line = LevelKit::BubbleOf(friendGirlBubble)) line->SetAlternativeText();
    ShowBubble(friendGirlBubble, 0);
    co_await engine::WaitSeconds(1);
    if (myGirl) myGirl->Cry();
    co_await engine::WaitSeconds(2);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level28::WelcomeAboard() {
    HideBubble(myBoyBubble);
    LevelKit::Hide(chat2);
    StartRoutine(Welcomed());
}

// The boy answers at 0.3 seconds, she replies at 2.3 and everyone sets off at 3.3. The stage ends
// at 5.3 and the level at 7.55, which leaves the stage result 2.25 seconds on its own.
engine::Routine Level28::Welcomed() {
    co_await engine::WaitSeconds(0.3f);
    if (ChatBubble* line = LevelKit::BubbleOf(myBoyBubble)) line->SetAlternativeText();
    ShowBubble(myBoyBubble, 0);
    if (myBoy) myBoy->TalkTo(nullptr);
    co_await engine::WaitSeconds(2);
    HideBubble(myBoyBubble);
    if (myBoy) myBoy->StopRunningAnims();
    if (ChatBubble* line = LevelKit::BubbleOf(myGirlBubble)) line->SetAlternativeText();
    ShowBubble(myGirlBubble, 0);
    if (myGirl) myGirl->TalkTo(nullptr);
    co_await engine::WaitSeconds(1);
    if (myBoy && myBoyMoveTarget) myBoy->MoveTo(myBoyMoveTarget.Get());
    // Both girls share one destination, while the boy has his own.
    for (const engine::Ref<Human>& girl : {myGirl, friendGirl})
        if (girl && myGirlMoveTarget) girl->MoveTo(myGirlMoveTarget.Get());
    for (const engine::Ref<Human>& person : {friendGirl, myBoy, myGirl})
        if (HeadLookAt* look = LookOf(person)) look->isActive = false;
    // An empty list or an unset entry is fine here; the ending then has fewer people in it.
    for (const engine::Ref<Human>& person : otherPeople)
        if (person) person->SetEnabled(true);
    LevelKit::SetActive(endCam, true);
    co_await engine::WaitSeconds(2);
    HideBubble(myGirlBubble);
    StageUI::EndStage(true, false);
    co_await engine::WaitSeconds(2.25f);
    GameLoop::LevelEnd();
}

// rewinding_ is left out of the fields: it starts false in each new instance and is set by Awake
// alone.
REFLECT(Level28, BASE(LevelBase),
        FIELDS(friendGirl, myBoy, otherPeople, myGirlBubble, friendGirlBubble, myBoyBubble, chat1, chat2, boysCam, endCam,
               myBoyTarget, returnTarget, myGirlMoveTarget, myBoyMoveTarget),
        OPTIONAL(friendGirl, myBoy, myGirlBubble, friendGirlBubble, myBoyBubble, chat1, chat2, boysCam, endCam,
                 myBoyTarget, returnTarget, myGirlMoveTarget, myBoyMoveTarget),
        METHODS(SwimThere, FindSeaVehicle, NoYouCant, WelcomeAboard, BoyHearsAndComes))
