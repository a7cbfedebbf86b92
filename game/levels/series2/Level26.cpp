/*
 * Runs a two-stage level: getting past the gate, then the grave. At the gate, GhostOutfit and
 * ClimbWall start separate timed routines, and both end the first stage and meet in VisitGrave
 * behind a black screen. A rewind enters VisitGrave directly from Awake and skips the gate. At the
 * grave, PushStone leads to the next level and Leave to a failure. The flags rewinding_ and
 * stonePushed_ keep the gate's opening and a late camera switch from disturbing what has already
 * begun.
 */
#include "game/levels/series2/Level26.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Show;
using LevelKit::ShowBubble;

namespace {
// Turns an empty reference into null instead of dereferencing it, so the talk calls can name a
// partner the scene has not set.
engine::Transform* TransformOf(const engine::Ref<Human>& person) { return person ? &person->transform() : nullptr; }
}  // namespace

void Level26::Awake() {
    if (!*GameLoop::Rewind) return;
    // The retry resumes at the grave: the gate's stage ends without its report once the row is set.
    rewinding_ = true;
    LevelKit::EndStagesAtFrameEnd(*this, 1);
    VisitGrave();
}

void Level26::Start() {
    SetStageUI();
    // The row above is still needed on a retry, but the gate's walk, chat box and guard must not
    // start, because Awake has already sent the girls to the grave.
    if (rewinding_) return;
    StageUI::BeginStage(true);
    if (maGuard && maGirl)
        if (auto* look = maGuard->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(maGirl->GetAnimator());
    // The guard's bubble waits for her arrival, while the chat box runs on its own delay and does
    // not depend on the walk.
    if (maGirl && entryPosition)
        maGirl->MoveTo(entryPosition.Get(), 0.75f, false, 0, {this, [this] { ShowBubble(maGuardBubble, 0); }});
    if (maFriend && entryPosition2) maFriend->MoveTo(entryPosition2.Get(), 0.72f);
    if (chat1) chat1->ShowChatBoxWithAnim(2.5f, 3);
    StartRoutine(GuardTalks());
}

void Level26::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

engine::Routine Level26::GuardTalks() {
    co_await engine::WaitSeconds(0.25f);
    if (maGuard) maGuard->TalkTo(TransformOf(maGirl));
}

// ---- the gate ----

void Level26::GhostOutfit() {
    LevelKit::RewardedOrReview(*this, kPlacement, chat1, {this, [this] { GhostRewarded(); }});
}

void Level26::GhostRewarded() {
    Hide(chat1);
    HideBubble(maGuardBubble);
    // The clothes change inside the black callback so that the swap is not seen.
    LevelKit::BlackThen(canvasFade, 0, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            WearCostume(true);
                        }});
    // Started alongside the fade, not from its callback, so the scare's waits count from the
    // reward.
    StartRoutine(GhostScare());
}

// Entry 0 is the costume and entry 1 her own clothes, and they are switched in opposition: true
// gives on and off, false gives off and on. The size checks let a shorter list pass.
void Level26::WearCostume(bool on) {
    if (outfits.size() > 0) LevelKit::SetActive(outfits[0], on);
    if (outfits.size() > 1) LevelKit::SetActive(outfits[1], !on);
}

// Counted from the reward, the haunting starts at 0.5 s, the guard panics at 1.15 s and runs at
// 3.15 s, the doors open at 4.65 s, the stage ends at 6.15 s and the girls go inside at 7.65 s.
engine::Routine Level26::GhostScare() {
    co_await engine::WaitSeconds(0.5f);
    LevelKit::CrossFade(maGirl, "ScaryWalking Loop", 0.05f);
    CommonAudio::PlaySound(ghostSound, 1);

    co_await engine::WaitSeconds(0.65f);
    if (maGuard) maGuard->Panic(nullptr);
    if (ChatBubble* line = LevelKit::BubbleOf(maGuardBubble)) line->SetAlternativeText();
    ShowBubble(maGuardBubble, 0);

    co_await engine::WaitSeconds(2);
    if (maGuard && guardEscapePoint) maGuard->MoveTo(guardEscapePoint.Get(), 1.0f);

    co_await engine::WaitSeconds(1.5f);
    // Leaves the looping scare walk for the ordinary movement state before she talks and walks in.
    LevelKit::CrossFade(maGirl, "Movement", 0.1f);
    ShowBubble(maGirlBubble, 0);
    if (maGirl) maGirl->TalkTo(TransformOf(maFriend));
    if (entryCam)
        if (auto* vcam = entryCam->GetComponent<VirtualCamera>()) vcam->SetTrackOffsetX(-1);
    if (door1) engine::Tweens::Rotate(door1->transform(), {0, -60, 0}, 1);
    if (door2) engine::Tweens::Rotate(door2->transform(), {0, 60, 0}, 1);
    LevelKit::SetActive(closedSign, false);

    co_await engine::WaitSeconds(1.5f);
    // The gate's stage has to end before the later black callback reaches VisitGrave, which begins
    // the next one.
    StageUI::EndStage(true, false);
    HideBubble(maGirlBubble);
    ShowBubble(maFriendBubble, 0);
    if (maFriend) maFriend->TalkTo(TransformOf(maGirl));

    co_await engine::WaitSeconds(1.5f);
    HideBubble(maFriendBubble);
    if (maGirl && goInsidePos1) maGirl->MoveTo(goInsidePos1.Get(), 0.75f, false, 0, nullptr, 1, true);
    if (maFriend && goInsidePos2) maFriend->MoveTo(goInsidePos2.Get(), 0.85f, false, 0, nullptr, 1, true);
    // While the screen is black she gets her own clothes back and the doors are removed, all
    // before VisitGrave moves the girls.
    LevelKit::BlackThen(canvasFade, 1, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            WearCostume(false);
                            LevelKit::SetActive(door1, false);
                            LevelKit::SetActive(door2, false);
                            VisitGrave();
                        }});
}

void Level26::ClimbWall() {
    Hide(chat1);
    // Only her arrival starts the climb; the friend walks to the same spot without a callback, and
    // VisitGrave later places her wherever she has got to.
    if (maGirl && climbinPosition)
        maGirl->MoveTo(climbinPosition.Get(), 1, false, 0, {this, [this] { StartRoutine(Climb()); }});
    if (maFriend && climbinPosition) maFriend->MoveTo(climbinPosition.Get(), 0.9f);
}

engine::Routine Level26::Climb() {
    co_await engine::WaitSeconds(0.4f);
    // Ends the walk first, so that it does not go on moving her during the climbing animation.
    if (maGirl) maGirl->StopMoving();
    LevelKit::CrossFade(maGirl, "Climbing", 0.025f, 0, 0.1f);
    StageUI::EndStage(true, false);
    LevelKit::BlackThen(canvasFade, 1, {this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            VisitGrave();
                        }});
}

// ---- the grave (the rewind entry) ----

void Level26::VisitGrave() {
    // Shared by the ghost path, the climb and the rewind, so it assumes nothing about where the
    // girls are or what they are playing.
    StageUI::BeginStage(false);
    // Walks from the gate may still be running here. They are stopped before the girls are placed,
    // or they could carry them off towards the old targets.
    if (maGirl) maGirl->StopMoving();
    if (maFriend) maFriend->StopMoving();
    if (maGirl) LevelKit::PlaceAt(&maGirl->transform(), girlAfterClimbBegin);
    if (maFriend) LevelKit::PlaceAt(&maFriend->transform(), friendAfterClimbBegin);
    // Replaces the climbing pose when she comes over the wall; the walk to the grave starts after
    // it.
    LevelKit::Play(maGirl, "Movement");
    if (maGirl && movegirl) maGirl->MoveTo(movegirl.Get(), 0.7f, false, 0, {this, [this] { AtTheGrave(); }});
    if (maFriend && moveFriend) maFriend->MoveTo(moveFriend.Get(), 0.7f);
    Show(chat2, 0.5f);
}

void Level26::AtTheGrave() {
    // Once the stone is pushed the closer cameras have the view; a late arrival keeps out of it.
    if (!stonePushed_) LevelKit::SetActive(graveCam, true);
    for (const engine::Ref<Human>& person : {maGirl, maFriend}) {
        if (!person) continue;
        // The earlier head control is turned off before the new one is added, so that two
        // components do not steer the same head.
        if (auto* look = person->gameObject().GetComponent<HeadLookAt>()) look->SetEnabled(false);
        auto* atGrave = person->gameObject().AddComponent<HeadLookAtTransform>();
        atGrave->LookAtTo(lookTarget.Get());
    }
}

// Works on the component that AtTheGrave adds; a girl who has not got one yet is skipped.
void Level26::LookAtClues() {
    for (const engine::Ref<Human>& person : {maGirl, maFriend}) {
        auto* look = person ? person->gameObject().GetComponent<HeadLookAtTransform>() : nullptr;
        if (look && clues) look->LookAtTo(&clues->transform());
    }
}

void Level26::PushStone() {
    LevelKit::Play(maGirl, "Button Pushing");
    Hide(chat2);
    stonePushed_ = true;
    StartRoutine(StoneOpens());
}

engine::Routine Level26::StoneOpens() {
    co_await engine::WaitSeconds(1);
    if (stoneRotate) engine::Tweens::Rotate(*stoneRotate, {30, 0, 0}, 0.2f);

    co_await engine::WaitSeconds(2);
    LookAtClues();
    // Shrinks the stone to a tenth along its local z axis only, leaving its other two axes at full
    // scale.
    if (movingStone) engine::Tweens::Scale(*movingStone, glm::vec3(1, 1, 0.1f), 0.5f);
    LevelKit::SetActive(closerCam, true);

    co_await engine::WaitSeconds(2.1f);
    if (ChatBubble* line = LevelKit::BubbleOf(maGirlBubble)) line->SetAlternativeText();
    ShowBubble(maGirlBubble, 0);
    // Picking up waits for the turn to complete, so without a point to turn to, neither happens.
    if (maGirl && getObjectrotation)
        engine::Tweens::LookAt(maGirl->transform(), getObjectrotation->position(), 0.4f)
            .OnComplete({this, [this] { LevelKit::Play(maGirl, "Picking Up"); }});

    co_await engine::WaitSeconds(1);
    StageUI::EndStage(true, false);
    LevelKit::SetActive(clownCam, true);
    LevelKit::BlackThen(canvasFade, 2.5f, {this, [] { LevelKit::EndAndLoadNext(); }});
    CommonAudio::PlaySound(clownSound, 1);

    co_await engine::WaitSeconds(1.5f);
    CommonAudio::PlaySound(scarySound, 0.5f);
}

void Level26::Leave() {
    Hide(chat2);
    // Releases both heads from the grave or the clues before the girls walk away.
    for (const engine::Ref<Human>& person : {maGirl, maFriend})
        if (auto* look = person ? person->gameObject().GetComponent<HeadLookAtTransform>() : nullptr) look->SetEnabled(false);
    if (maGirl && doorEntryPosition) maGirl->MoveTo(doorEntryPosition.Get(), 0.5f);
    if (maFriend && doorEntryPosition) maFriend->MoveTo(doorEntryPosition.Get(), 0.6f);
    StartRoutine(LeaveFails());
}

// The failure comes 0.2 s after the choice and does not wait for either girl to reach the door.
engine::Routine Level26::LeaveFails() {
    co_await engine::WaitSeconds(kLeaveFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The optional references may be empty, which is why the steps above test them before
// dereferencing; a new one needs the same test wherever it is used.
REFLECT(Level26,
        FIELDS(level, stage, stageCount, canvasFade, chat1, chat2, maGirlBubble, maFriendBubble, maGuardBubble, maGirl,
               maFriend, maGuard, entryCam, graveCam, closerCam, clownCam, entryPosition, entryPosition2,
               climbinPosition, guardEscapePoint, goInsidePos1, goInsidePos2, girlAfterClimbBegin,
               friendAfterClimbBegin, movegirl, moveFriend, doorEntryPosition, lookTarget, getObjectrotation, outfits,
               door1, door2, closedSign, stoneRotate, movingStone, clues, ghostSound, clownSound, scarySound),
        OPTIONAL(canvasFade, chat1, chat2, maGirlBubble, maFriendBubble, maGuardBubble, maGirl, maFriend, maGuard,
                 entryCam, graveCam, closerCam, clownCam, entryPosition, entryPosition2, climbinPosition,
                 guardEscapePoint, goInsidePos1, goInsidePos2, girlAfterClimbBegin, friendAfterClimbBegin, movegirl,
                 moveFriend, doorEntryPosition, lookTarget, getObjectrotation, door1, door2, closedSign, stoneRotate,
                 movingStone, clues),
        METHODS(GhostOutfit, ClimbWall, PushStone, Leave, SetStageUI))
