/*
 * Plays a scripted scene as a chain of coroutines and arrival callbacks, then finishes through one
 * of two choices. Start runs the first door's routine, her walk to the second door triggers the
 * next routine, and that one ends by showing the chat. PunchHim and DumpHim then share the
 * one-shot flag chosen_, and whichever sets it sends her to punchTarget, where the arrival
 * callback plays the reaction. Both branches close with GameLoop::LevelEnd, while
 * StageUI::EndStage is called as soon as the choice is accepted, before the walk.
 */
#include "game/levels/series1/Level11.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

using LevelKit::SetActive;

namespace {

constexpr float kBubbleFade = 0.25f;

void In(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo1(kBubbleFade);
}
void Out(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo0(kBubbleFade);
}
void Enable(const engine::Ref<SimpleTween>& tween) {
    if (tween) tween->SetEnabled(true);
}
// Overloads the LevelKit helper for Human refs, so characters and plain objects switch on and off
// through the same call and an unset ref is skipped.
void SetActive(const engine::Ref<Human>& who, bool on) {
    if (who) who->gameObject().SetActive(on);
}

}  // namespace

void Level11::Start() {
    LevelKit::SetUpStageRow(level, stage, stageCount);
    FirstDoorOpen();
    StageUI::BeginStage(true);
}

void Level11::FirstDoorOpen() { StartRoutine(FirstDoor()); }

// The waits add up to roughly: door at 1 s, bear camera at 1.6 s, her refusal at 1.85 s, the bears
// turning at 2.35 s, camera back at 3.85 s.
engine::Routine Level11::FirstDoor() {
    co_await engine::WaitSeconds(1);
    Enable(doorTween);
    co_await engine::WaitSeconds(0.6f);
    SetActive(bearCam, true);
    co_await engine::WaitSeconds(0.25f);
    if (maGirl) maGirl->SayNo(nullptr);
    co_await engine::WaitSeconds(0.5f);
    engine::Animator* her = maGirl ? maGirl->animator.Get() : nullptr;
    for (const auto& bear : {bear1, bear2})
        if (bear) bear->LookAtTo(her);
    co_await engine::WaitSeconds(1.5f);
    SetActive(bearCam, false);
    // The second door opens when she arrives, not after a fixed wait, so this callback is the link
    // to the rest of the level.
    if (maGirl && target2step) maGirl->MoveTo(target2step.Get(), engine::Action(this, [this] { SecondDoorOpen(); }));
}

void Level11::SecondDoorOpen() {
    if (maGirl && target2) maGirl->MoveTo(target2.Get());
    SetActive(dumelBoy, true);
    SetActive(cheatGirl, true);
    StartRoutine(SecondDoor());
}

// Runs beside the walk to target2, which has no arrival callback, so the chat appears about 4.6 s
// after the door step begins wherever she is by then.
engine::Routine Level11::SecondDoor() {
    engine::Animator* her = maGirl ? maGirl->animator.Get() : nullptr;
    co_await engine::WaitSeconds(0.7f);
    Enable(door2Tween);
    co_await engine::WaitSeconds(0.4f);
    SetActive(bearCam, true);
    co_await engine::WaitSeconds(0.5f);
    SetActive(cheatCam, true);
    co_await engine::WaitSeconds(1);
    if (auto* look = LevelKit::On<HeadLookAt>(dumelBoy)) look->LookAtTo(her);
    co_await engine::WaitSeconds(0.5f);
    if (cheatGirl) cheatGirl->ReturnToMovementState();
    if (auto* look = LevelKit::On<HeadLookAt>(cheatGirl)) look->LookAtTo(her);
    co_await engine::WaitSeconds(0.5f);
    In(dumelBubble);
    if (dumelBoy && maGirl) dumelBoy->Panic(&maGirl->transform());
    co_await engine::WaitSeconds(1);
    if (dumelBoy) dumelBoy->Disappointed();
    SetActive(bearCam, false);
    SetActive(cheatCam, false);
    SetActive(cheat2cam, true);
    LevelKit::Show(chat1, 0);
}

// Leaves chosen_ unset, because the choice counts only once the reward action runs; until then
// DumpHim can still be taken. PunchHimReward tests the flag again for that reason.
void Level11::PunchHim() {
    if (chosen_) return;
    LevelKit::RewardedOrReview(*this, kPunchPlacement, chat1, engine::Action(this, [this] { PunchHimReward(); }));
}

void Level11::PunchHimReward() {
    if (chosen_) return;
    chosen_ = true;
    StageUI::EndStage(true, false);
    Out(dumelBubble);
    LevelKit::Hide(chat1);
    if (maGirl && punchTarget) maGirl->MoveTo(punchTarget.Get(), engine::Action(this, [this] { Punch(); }));
    StartRoutine(PunchCamLater());
}

engine::Routine Level11::PunchCamLater() {
    co_await engine::WaitSeconds(0.25f);
    SetActive(punchCam, true);
}

void Level11::Punch() {
    if (maGirl && dumelBoy) {
        // The setting changes only the blow: a kick with the GirlFight animation, or a punch aimed
        // at his head bone. AfterPunch follows either way.
        if (*RemoteConfig::SoftFightEnabled) {
            maGirl->LookAt(&dumelBoy->transform(), 0.25f);
            maGirl->Kick(true);
            if (maGirl->animator) maGirl->animator->CrossFade("GirlFight", 0.05f);
        } else {
            engine::Animator* his = dumelBoy->animator.Get();
            maGirl->Punch(his ? his->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr);
        }
    }
    StartRoutine(AfterPunch());
}

engine::Routine Level11::AfterPunch() {
    co_await engine::WaitSeconds(0.04f);
    if (dumelBoy) dumelBoy->Knockout();
    co_await engine::WaitSeconds(0.4f);
    In(getoutBubble);
    if (dumelBoy) dumelBoy->CryEffects();
    co_await engine::WaitSeconds(1);
    Out(getoutBubble);
    GameLoop::LevelEnd();
}

void Level11::DumpHim() {
    if (chosen_) return;
    chosen_ = true;
    StageUI::EndStage(true, false);
    Out(dumelBubble);
    LevelKit::Hide(chat1);
    SetActive(punchCam, true);
    if (maGirl && punchTarget) maGirl->MoveTo(punchTarget.Get(), engine::Action(this, [this] { YellAtHim(); }));
}

void Level11::YellAtHim() {
    if (maGirl && dumelBoy) maGirl->YellTo(&dumelBoy->transform());
    In(getoutBubble);
    StartRoutine(AfterYell());
}

engine::Routine Level11::AfterYell() {
    co_await engine::WaitSeconds(1.25f);
    Out(getoutBubble);
    // DumpHim faded this bubble out over 0.25 s and at least 1.25 s have passed, so the text and
    // offset change while it is hidden.
    if (auto* text = LevelKit::TextOf(dumelBubble)) {
        text->offset = {0.1f, 4.6f, -0.1f};
        text->SetAlternativeText();
    }
    In(dumelBubble);
    co_await engine::WaitSeconds(0.25f);
    if (dumelBoy) dumelBoy->Cry();
    if (auto* look = LevelKit::On<HeadLookAt>(dumelBoy)) {
        look->lookAtTargetChangeDuration = 1;
        look->isActive = false;
    }
    co_await engine::WaitSeconds(1);
    Out(dumelBubble);
    Out(getoutBubble);
    GameLoop::LevelEnd();
}

REFLECT(Level11,
        FIELDS(level, stage, stageCount, chat1, dumelBubble, getoutBubble, maGirl, dumelBoy, cheatGirl, bear1, bear2,
               doorTween, door2Tween, bearCam, cheatCam, cheat2cam, punchCam, target2step, target2, punchTarget),
        OPTIONAL(chat1, dumelBubble, getoutBubble, maGirl, dumelBoy, cheatGirl, bear1, bear2, doorTween, door2Tween,
                 bearCam, cheatCam, cheat2cam, punchCam, target2step, target2, punchTarget),
        METHODS(PunchHim, DumpHim, FirstDoorOpen, SecondDoorOpen))
