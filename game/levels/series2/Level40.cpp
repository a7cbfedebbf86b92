/*
 * Stages two choices, with walks whose arrival callbacks start the next step. Hiding leads through
 * Dumel's talk to Part2Begin, where the clown walks from spot to spot until the second box; the
 * prank runs its own chain of walks and fails. Timers and walks run side by side, so shared state
 * joins them: clownArrived holds back both second answers until the clown is in place, and
 * pendingPrankStep_ keeps the prank going when a walk is cut short. A rewind skips the first
 * choice and starts at Part2Begin.
 */
#include "game/levels/series2/Level40.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::TransformOf;

namespace {
void SetPersonActive(const engine::Ref<Human>& who, bool on) {
    if (who) who->gameObject().SetActive(on);
}
}  // namespace

void Level40::Awake() {
    if (!*GameLoop::Rewind) return;
    // A rewind follows only a failure in the second stage: back at the clown's appearance.
    LevelKit::EndStagesAtFrameEnd(*this, 1);
    SetActive(catchCam, true);
    // The group is sent to hide again because Part2Begin does not place it. Friend i uses
    // hidePos[i + 1], as in HideAndSeek.
    if (myGirl && !hidePos.empty()) myGirl->MoveTo(hidePos[0].Get());
    for (size_t i = 0; i < others.size() && i + 1 < hidePos.size(); ++i)
        if (others[i]) others[i]->MoveTo(hidePos[i + 1].Get());
    SetActive(talkCam, false);
    SetActive(clownMask, false);
    Part2Begin();
}

void Level40::Start() {
    if (*GameLoop::Rewind) {
        // The base start and the first question are left out, as Awake has already moved on to the
        // second part.
        SetStageUI();
        return;
    }
    LevelBase::Start();
    StartRoutine(Part1Begin());
}

engine::Routine Level40::Part1Begin() {
    co_await engine::WaitSeconds(1);
    LevelKit::ShowBubble(girlBubble, 0);
    Show(chat1, 1);
}

// Raises only the y position while MoveTo handles the walk, so callers start both together. The
// height is the y to end at, not a step: callers pass the y of the place they are heading for.
void Level40::ClimbTo(const engine::Ref<Human>& who, float height) {
    if (who) engine::Tweens::MoveY(who->transform(), height, kClimbSeconds).SetEase(engine::Ease::InSine);
}

// ---- hide and seek ----

void Level40::HideAndSeek() {
    StageUI::EndStage(true, false);
    LevelKit::HideBubble(girlBubble, 0);
    Hide(chat1);
    SetActive(catchCam, true);
    if (myGirl && !hidePos.empty()) myGirl->MoveTo(hidePos[0].Get());
    for (size_t i = 0; i < others.size() && i + 1 < hidePos.size(); ++i)
        if (others[i]) others[i]->MoveTo(hidePos[i + 1].Get());
    // The rest of this path hangs on Dumel's arrival, so without him there is nothing more to set
    // up.
    if (!dumelBoy) return;
    SetPersonActive(dumelBoy, true);
    dumelBoy->AddToReachEvent(engine::Action(this, [this] {
        if (doorTween) doorTween->SetEnabled(true);
        SetActive(talkCam, true);
        LevelKit::ShowBubble(dumelBubble, 0);
        StartRoutine(DumelTalks());
    }));
}

engine::Routine Level40::DumelTalks() {
    StageUI::BeginStage(false);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(dumelBubble);
    if (dadHuman) dadHuman->MoveTo(dumelTarget2.Get());
    if (dumelBoy) {
        // His arrival starts the second part, independently of the two-second wait below that
        // turns the camera and door back.
        dumelBoy->MoveTo(dumelTarget2.Get(), 0.5f, false, 0, engine::Action(this, [this] { Part2Begin(); }), 1, true);
        // The father's height is used for the climb, so both stand on the same level at the door.
        if (dadHuman) ClimbTo(dumelBoy, dadHuman->transform().position().y);
    }
    co_await engine::WaitSeconds(2);
    SetActive(talkCam, false);
    if (doorTween)
        engine::Tweens::LocalRotate(doorTween->transform(), {0, 180, 0}, 0.5f)
            .OnComplete(engine::Action(this, [this] { SetActive(clownMask, false); }));
}

// ---- the clown ----

void Level40::Part2Begin() {
    // Reached from Dumel's arrival and from a rewind, so it sets the people and the door itself
    // instead of relying on what went before.
    SetPersonActive(dumelBoy, false);
    SetPersonActive(dadHuman, false);
    // Switched off now and on again a second later by DoorOpensAgain, so that the door moves a
    // second time, for the clown.
    if (doorTween) doorTween->SetEnabled(false);
    StartRoutine(DoorOpensAgain());
    if (!clown) return;
    SetPersonActive(clown, true);
    clown->AddToReachEvent(engine::Action(this, [this] { StartRoutine(ClownToSecondSpot()); }));
}

engine::Routine Level40::DoorOpensAgain() {
    co_await engine::WaitSeconds(1);
    if (doorTween) doorTween->SetEnabled(true);
}

engine::Routine Level40::ClownToSecondSpot() {
    co_await engine::WaitSeconds(0.1f);
    // The target's height is read below, so both the clown and the target must exist; without them
    // the clown's walk ends here.
    if (!clown || !clownTarget2) co_return;
    clown->MoveTo(clownTarget2.Get(), engine::Action(this, [this] { StartRoutine(ClownAtThirdSpot()); }));
    ClimbTo(clown, clownTarget2->position().y);
}

engine::Routine Level40::ClownAtThirdSpot() {
    co_await engine::WaitSeconds(0.1f);
    SetActive(clownCam, true);
    // The second box is shown without waiting for this walk, so an answer can come before the
    // clown arrives. The flag records the arrival for the routines that need him there.
    if (clown) clown->MoveTo(clownTarget3.Get(), engine::Action(this, [this] { clownArrived = true; }));
    if (girlBubble) {
        girlBubble->SetText(firstCrushText);
        girlBubble->Show(0.5f);
    }
    if (chat2) chat2->ShowChatBoxWithAnim(2.5f, 3);
    co_await engine::EndOfFrame{};
    LevelKit::HeadLook(myGirl, clown);
    // The heads turn one after another, with an end of frame awaited before the heroine and before
    // each friend: three friends make four waits.
    for (auto& friendHuman : others) {
        co_await engine::EndOfFrame{};
        LevelKit::HeadLook(friendHuman, clown);
    }
    if (myGirl) myGirl->LookAt(TransformOf(clown), 1);
}

// ---- the prank at the door ----

void Level40::PoopToDoor() {
    LevelKit::HideBubble(girlBubble, 0);
    Hide(chat1);
    // The heroine is moved to the start of the path inside the fade's callback, so the jump is not
    // seen in the hiding scene.
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            SetActive(poopCam, true);
                            if (dumelBoy) {
                                dumelBoy->equalizeForwardOnTarget = false;
                                SetPersonActive(dumelBoy, true);
                                dumelBoy->AddToReachEvent(engine::Action(this, [this] {
                                    if (dumelBoy) dumelBoy->YellTo(TransformOf(myGirl));
                                    Say(dumelBubble, bustedText);
                                    if (myGirl) myGirl->StopMoving();
                                    // Stopped mid-walk, she goes on with the step her arrival would
                                    // have started, so the prank still ends.
                                    RunPrankStep();
                                }));
                            }
                            LevelKit::PlaceAt(TransformOf(myGirl), poopBegin);
                            PrankWalk(poopPart1.Get(), false,
                                      engine::Action(this, [this] { StartRoutine(AtTheStepsFoot()); }));
                        }));
}

// Stores the next step before the walk starts, so that it is ready whether her own arrival or
// Dumel's comes first. Each call replaces the stored step, so only one walk of the path is pending
// at a time.
void Level40::PrankWalk(engine::Transform* target, bool forceNotEqualize, engine::Action next) {
    if (!myGirl) return;
    pendingPrankStep_ = std::move(next);
    myGirl->MoveTo(target, 0.5f, false, 0, engine::Action(this, [this] { RunPrankStep(); }), 1, forceNotEqualize);
}

// The step is taken out and the member cleared before it is called. A step can then store a new
// one without losing it, and a second call for the same walk, such as an arrival after Dumel's,
// finds nothing and does nothing.
void Level40::RunPrankStep() {
    engine::Action step = std::move(pendingPrankStep_);
    pendingPrankStep_ = nullptr;
    if (step) step();
}

engine::Routine Level40::AtTheStepsFoot() {
    co_await engine::WaitSeconds(0.1f);
    PrankWalk(poopPart2.Get(), false, engine::Action(this, [this] { StartRoutine(AtTheDoor()); }));
    if (poopPart2) ClimbTo(myGirl, poopPart2->position().y);
}

// She bends down, the object appears half a second into the movement, and the walk back begins a
// second after that.
engine::Routine Level40::AtTheDoor() {
    co_await engine::WaitSeconds(0.1f);
    if (myGirl) {
        myGirl->StopMoving();
        myGirl->StopRunningAnims();
    }
    LevelKit::CrossFade(myGirl, "Picking Up", 0.05f, -1);
    co_await engine::WaitSeconds(0.5f);
    SetActive(poopObject, true);
    co_await engine::WaitSeconds(1);
    PoopP2();
    SetActive(poopCam2, true);
}

// Goes back to the foot of the steps, the same poopPart1 she came from, and down to its height.
void Level40::PoopP2() {
    PrankWalk(poopPart1.Get(), true, engine::Action(this, [this] { StartRoutine(BackAtTheSteps()); }));
    if (poopPart1) ClimbTo(myGirl, poopPart1->position().y);
}

// The end of the prank, whether she got back or was stopped on the way: she faces Dumel in panic
// for three seconds and the level fails.
engine::Routine Level40::BackAtTheSteps() {
    co_await engine::WaitSeconds(0.1f);
    LevelKit::HeadLook(myGirl, dumelBoy);
    if (myGirl) myGirl->Panic(TransformOf(dumelBoy));
    co_await engine::WaitSeconds(3);
    LevelKit::FailHere();
}

// ---- the second choice ----

void Level40::JumpOver() {
    // No stage is closed here, unlike in FollowSilent, so the failure counts against the second
    // stage and a rewind returns to the clown's appearance.
    LevelKit::HideBubble(girlBubble, 0);
    Hide(chat2);
    SetActive(endCam, true);
    StartRoutine(JumpOverRoutine());
}

engine::Routine Level40::JumpOverRoutine() {
    // The answer may come while the clown is still walking; starting at once would send her after
    // a moving target and mix his walks.
    co_await engine::WaitUntil([this] { return clownArrived; });
    if (myGirl) myGirl->MoveTo(TransformOf(clown));
    co_await engine::WaitSeconds(2);
    if (clown) clown->LookAt(TransformOf(myGirl), 0.25f);
    // She is stopped after two seconds wherever she is, so the jump does not depend on reaching
    // him.
    if (myGirl) myGirl->StopMoving();
    co_await engine::WaitSeconds(0.1f);
    if (clown) {
        // His head look is changed from following a transform to following her animator. The old
        // component goes first, so that he is not left with both.
        if (auto* old = clown->GetComponent<HeadLookAtTransform>()) engine::Object::Destroy(old);
        auto* look = clown->gameObject().AddComponent<HeadLookAt>();
        if (look && myGirl) look->LookAtTo(myGirl->GetAnimator());
    }
    LevelKit::CrossFade(myGirl, "Jump Over", 0.05f, -1);
    if (clown) clown->MoveTo(clownEscapeTarget.Get(), 1, false, 0.5f);
    co_await engine::WaitSeconds(1.75f);
    Say(miaBubble, heEscapeText);
    if (myGirl) myGirl->Panic(nullptr);
    co_await engine::WaitSeconds(2);
    LevelKit::FailHere();
}

void Level40::FollowSilent() {
    StageUI::EndStage(true, false);
    LevelKit::HideBubble(girlBubble, 0);
    Hide(chat2);
    StartRoutine(FollowRoutine());
}

engine::Routine Level40::FollowRoutine() {
    // A copy is kept in the routine, so it stays valid across the waits. With no friends it is
    // simply empty.
    const engine::Ref<Human> firstFriend = others.empty() ? engine::Ref<Human>() : others[0];
    LevelKit::HeadLook(myGirl, firstFriend);
    Say(miaBubble, waitHereText, 0.5f);
    co_await engine::WaitSeconds(0.5f);
    if (myGirl) myGirl->LookAt(TransformOf(firstFriend), 0.25f);
    co_await engine::WaitSeconds(2);
    SetActive(endCam, true);
    co_await engine::WaitUntil([this] { return clownArrived; });
    LevelKit::HeadLook(myGirl, clown);
    if (myGirl) myGirl->LookAt(TransformOf(clown), 0.25f);
    HideBubble(miaBubble);
    if (clown) clown->MoveTo(clownLeavePos.Get());
    co_await engine::WaitSeconds(0.5f);
    if (myGirl && !followClownPos.empty()) myGirl->MoveTo(followClownPos[0].Get());
    // Places are numbered like hidePos, heroine first, so the third friend, others[2], uses entry
    // 3 and the list needs at least four entries. The other two friends are given no walk and
    // stay.
    if (others.size() > 2 && others[2] && followClownPos.size() > 3) others[2]->MoveTo(followClownPos[3].Get());
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 4.5f);
}

// clownArrived and pendingPrankStep_ are left out because they hold the progress of a running
// level, not values set in the scene.
REFLECT(Level40, BASE(LevelBase),
        FIELDS(others, dumelBoy, dadHuman, clown, girlBubble, miaBubble, dumelBubble, chat1, chat2, catchCam, talkCam,
               clownCam, poopCam, poopCam2, endCam, hidePos, dumelTarget2, clownTarget2, clownTarget3,
               clownEscapeTarget, clownLeavePos, followClownPos, poopBegin, poopPart1, poopPart2, doorTween, clownMask,
               poopObject, bustedText, firstCrushText, heEscapeText, waitHereText),
        METHODS(HideAndSeek, PoopToDoor, JumpOver, FollowSilent, Part2Begin, PoopP2))
