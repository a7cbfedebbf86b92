/*
 * Runs a three-stage level as a chain of callbacks and timed coroutines: a prank, a question from
 * a boy in a car, and an offer of a ride. Both pranks meet in Run, which ends the first stage and
 * leads through ExComesOut and ScenePart2Start to the second question; NoneOfHisBusiness then
 * opens the third. An answer sets its chosen flag, hides its chat box and starts the outcome.
 * Losing outcomes call FailStage and then LevelFail, while accepting the ride finishes with
 * LevelEnd. On a retry Awake enters the chain at the second or third stage and Opening stops after
 * drawing the stage row.
 */
#include "game/levels/series1/Level13.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/characters/PhysicsBasedObjectFollow.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SimpleTween.h"
#include "game/ui/StageUI.h"

using LevelKit::SetActive;

namespace {

// BoyDrivesOff waits the same 0.25 seconds as a literal before it swaps the bubble's text, so a
// longer fade here needs a longer wait there.
constexpr float kBubbleFade = 0.25f;

void In(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    if (bubble) bubble->SimpleFadeTo1(kBubbleFade);
}
void Out(const engine::Ref<SimpleCanvasGroupFade>& bubble, float seconds = kBubbleFade) {
    if (bubble) bubble->SimpleFadeTo0(seconds);
}
// Placing someone at a point sets the position only.
void PlaceAt(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& at) {
    if (who && at) who->transform().SetPosition(at->position());
}
// When the walker or the destination is unset nothing happens and `then` is dropped, so steps
// chained on arrival do not run. Without maGirlTarget2, for instance, TPHouse would not reach
// AfterThrow, and so would not reach Run either.
void Walk(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& to, float speed, float delay,
          float animSpeed, engine::Action then = nullptr, bool forceNotEqualize = false) {
    if (who && to) who->MoveTo(to.Get(), speed, false, delay, std::move(then), animSpeed, forceNotEqualize);
}
// Turns the head towards the other person's animator; a person without a HeadLookAt component is
// left alone.
void Look(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    if (!who || !at) return;
    if (auto* look = LevelKit::On<HeadLookAt>(who)) look->LookAtTo(at->animator.Get());
}
void CrossFade(const engine::Ref<Human>& who, const char* state, float transition) {
    if (who && who->animator) who->animator->CrossFade(state, transition);
}
void StopMoving(const engine::Ref<Human>& who) {
    if (who) who->StopMoving();
}

}  // namespace

// Acts on a retry only. The stage to resume is read from CurrentStage, counted from 0: value 1 is
// the boy's question, and other values take the branch for the ride.
void Level13::Awake() {
    if (!*GameLoop::Rewind) return;
    engine::Log::Info("Stage: " + std::to_string(*StageUI::CurrentStage));
    if (*StageUI::CurrentStage == 1) {
        ScenePart2Start();
        // One stage, the prank, was passed before this one. In the other branch two were, hence
        // the count of 2.
        StartRoutine(EndStagesSilently(1));
    } else {
        ScenePart3Start();
        StartRoutine(EndStagesSilently(2));
    }
}

// Marks stages passed in an earlier attempt as ended, with both EndStage flags false, unlike the
// ends reached by playing. Waiting for the end of the frame puts this after the scene setup that
// Awake has just called.
engine::Routine Level13::EndStagesSilently(int count) {
    co_await engine::EndOfFrame();
    for (int i = 0; i < count; ++i) StageUI::EndStage(false, false);
}

void Level13::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level13::Start() { StartRoutine(Opening()); }

engine::Routine Level13::Opening() {
    SetStageUI();
    // The stage row is needed on a retry too, so it is set up before this exit. The rest belongs
    // to the first stage, which a retry has behind it.
    if (*GameLoop::Rewind) co_return;
    StageUI::BeginStage(true);
    Walk(maGirl, maGirlTarget, 0.8f, 0, 0.75f);
    Walk(friendGirl, friendGirlTarget, 0.74f, 0, 0.75f, engine::Action(this, [this] { FriendArrived(); }));
    co_await engine::EndOfFrame();
    SetActive(camera1, true);
}

// Runs when the friend reaches her target, not on a timer, so the prank question depends on that
// walk finishing.
void Level13::FriendArrived() {
    LevelKit::ShowBubble(randomGirlBubble, 0.5f);
    LevelKit::Show(chat1, 1.5f);
    // Invoke finds the method by this string, so renaming TalkToMaGirl means changing the string
    // and the METHODS entry together.
    Invoke("TalkToMaGirl", 0.5f);
}

void Level13::TalkToMaGirl() {
    if (!friendGirl) return;
    if (friendGirl->animator) friendGirl->animator->applyRootMotion = false;
    friendGirl->TalkTo(maGirlTarget.Get());
}

// Goes through the rewarded placement first; the prank itself starts from the callback. chosen1_
// is not set here, so TPHouse tests it again in case the bell was chosen before the callback came.
void Level13::TPHouseRewardedTry() {
    if (chosen1_) return;
    LevelKit::RewardedOrReview(*this, kPrankPlacement, chat1, engine::Action(this, [this] { TPHouse(); }));
}

void Level13::TPHouse() {
    if (chosen1_) return;
    chosen1_ = true;
    Out(randomGirlBubble);
    LevelKit::Hide(chat1);
    // Each girl throws when her own walk ends, the friend having set off 0.25 seconds later. The
    // heroine's arrival alone carries the story on, through AfterThrow.
    Walk(maGirl, maGirlTarget2, 0.7f, 0, 0.75f, engine::Action(this, [this] {
             CrossFade(maGirl, "Throw", 0.25f);
             SetActive(camera2, true);
             StartRoutine(AfterThrow());
         }));
    Walk(friendGirl, friendGirlTarget2, 0.64f, 0.25f, 0.75f,
         engine::Action(this, [this] { CrossFade(friendGirl, "Throw", 0.25f); }));
}

// Run follows about 4.5 seconds after the heroine starts to throw: 3 seconds, one frame end
// between the two cameras, then 1.5 seconds.
engine::Routine Level13::AfterThrow() {
    co_await engine::WaitSeconds(3);
    SetActive(toiletPapers, true);
    SetActive(camera3, true);
    co_await engine::EndOfFrame();
    SetActive(camera4, true);
    co_await engine::WaitSeconds(1.5f);
    Run();
}

void Level13::ThrowPaper() { Throw(girlToiletPaper, girlPaperTarget); }
void Level13::ThrowPaperFriend() { Throw(friendToiletPaper, friendPaperTarget); }

// Every throw makes a new roll from the template and sends it flying to its target.
void Level13::Throw(const engine::Ref<engine::Object>& roll, const engine::Ref<engine::Transform>& target) {
    // The template stays inactive and is never thrown itself. The copy starts under the template's
    // parent, takes over its position and rotation, and is made active before it gets a Rigidbody.
    // It is then detached, so that it no longer moves with that parent while it flies.
    if (!roll || !target) return;
    engine::Transform& from = roll->transform();
    engine::Object* clone = engine::Instantiate(roll.Get(), from.parent());
    if (!clone) return;
    clone->transform().SetPosition(from.position());
    clone->transform().SetRotation(from.rotation());
    clone->SetActive(true);
    clone->AddComponent<engine::Rigidbody>();
    clone->transform().SetParent(nullptr);
    if (auto* follow = clone->GetComponent<QZGameBase::PhysicsBasedObjectFollow>())
        follow->SetTargetAndBegin({target}, 2, std::numeric_limits<float>::max(), false, nullptr);
}

void Level13::RingTheBell() {
    if (chosen1_) return;
    chosen1_ = true;
    // Hiding the box is not instant, so its canvas group stops taking clicks at once.
    if (chat1)
        if (auto* group = chat1->gameObject().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
    Out(randomGirlBubble);
    LevelKit::Hide(chat1);
    // The jump to the bell happens inside the callback, and the curtain is cleared as its last
    // step, so the girls are already in place when the picture returns.
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            SetActive(ringCam, true);
                            PlaceAt(maGirl, girlRingBegin);
                            PlaceAt(friendGirl, friendRingBegin);
                            Look(friendGirl, maGirl);
                            Walk(maGirl, maGirlRingEnd, 1, 0, 1, engine::Action(this, [this] { AtTheBell(); }), true);
                            if (canvasFade) canvasFade->FadeToClear();
                        }));
}

// Called when the heroine arrives at the bell. The tween changes just her height, to that of the
// bell point, and RingRun follows one second later by name.
void Level13::AtTheBell() {
    if (!maGirl) return;
    if (maGirlRingEnd)
        engine::Tweens::MoveY(maGirl->transform(), maGirlRingEnd->position().y, 0.5f).SetEase(engine::Ease::InSine);
    CrossFade(maGirl, "Petting Animal", 0.1f);
    Invoke("RingRun", 1);
}

// Walks her back while a separate tween eases her height to that of maGirlTarget2. The walk need
// not finish: RingRunBlack stops it and puts her on the target.
void Level13::RingRun() {
    if (maGirl && maGirlTarget2)
        engine::Tweens::MoveY(maGirl->transform(), maGirlTarget2->position().y, 0.5f).SetEase(engine::Ease::OutSine);
    Walk(maGirl, maGirlTarget2, 0.75f, 0, 1);
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] { RingRunBlack(); }));
}

void Level13::RingRunBlack() {
    if (canvasFade) canvasFade->FadeToClear();
    // Walks are stopped before the placing, otherwise a walk still under way could carry a girl
    // off the point. Both then stand where the toilet paper prank would have left them, so Run can
    // start from the same positions after either prank.
    StopMoving(maGirl);
    StopMoving(friendGirl);
    PlaceAt(maGirl, maGirlTarget2);
    PlaceAt(friendGirl, friendGirlTarget2);
    Run();
}

// Common end of both pranks. It closes the first stage as passed and sends the girls running, at
// nearly equal speeds (0.9 and 0.91) with the friend 0.03 seconds behind.
void Level13::Run() {
    StageUI::EndStage(true, true);
    SetActive(cameraRun, true);
    Walk(maGirl, maGirlTarget3, 0.9f, 0, 0.75f);
    if (auto* text = LevelKit::TextOf(randomGirlBubble)) text->SetAlternativeText();
    LevelKit::ShowBubble(randomGirlBubble, 0.5f);
    Walk(friendGirl, friendGirlTarget3, 0.91f, 0.03f, 0.75f);
    StartRoutine(ExComesOut());
}

// The ex appears after 1.5 seconds, the door tween is switched on at 2 seconds, and the second
// part begins at 4.5 seconds.
engine::Routine Level13::ExComesOut() {
    co_await engine::WaitSeconds(1.5f);
    if (oldBadBoy) oldBadBoy->gameObject().SetActive(true);
    SetActive(oldBadBoyCryCam, true);
    if (oldBadBoy && oldBadBoyTarget)
        oldBadBoy->MoveTo(oldBadBoyTarget.Get(), engine::Action(this, [this] {
                              if (oldBadBoy) oldBadBoy->Cry();
                          }));
    LevelKit::ShowBubble(dumelBubble, 1);
    co_await engine::WaitSeconds(0.5f);
    if (doorTween) doorTween->SetEnabled(true);
    co_await engine::WaitSeconds(2.5f);
    // Fades in 0.02 seconds instead of the default 0.25, because the scene cuts to the second part
    // right after it.
    Out(randomGirlBubble, 0.02f);
    StopMoving(maGirl);
    StopMoving(friendGirl);
    ScenePart2Start();
}

// Entered from ExComesOut in normal play and from Awake on a retry, so it places both girls itself
// and relies on nothing the first stage did. BeginStage is called here for both cases.
void Level13::ScenePart2Start() {
    StageUI::BeginStage(false);
    if (canvasFade) canvasFade->FadeToClear(nullptr, 0.2f);
    PlaceAt(maGirl, maGirlBeginPos);
    PlaceAt(friendGirl, friendGirlBeginPos);
    Walk(maGirl, maGirlRunEndPos, 0.9f, 0.02f, 0.75f);
    Walk(friendGirl, friendGirlRunEndPos, 0.91f, 0.15f, 0.75f);
    SetActive(car, true);
    StartRoutine(BoyStops());
}

void Level13::BothLookAtBoy() {
    Look(maGirl, boyHuman);
    Look(friendGirl, boyHuman);
}

// Counted from the start of the second part, the cameras change at 0.25 and 0.35 seconds, the
// girls turn to the boy at 1.85, and his bubble and the answers come at 3.35.
engine::Routine Level13::BoyStops() {
    co_await engine::WaitSeconds(0.25f);
    SetActive(part2camera, true);
    co_await engine::WaitSeconds(0.1f);
    SetActive(carCamera, true);
    co_await engine::WaitSeconds(1.5f);
    BothLookAtBoy();
    co_await engine::WaitSeconds(1.5f);
    In(boyBubble);
    Look(boyHuman, maGirl);
    LevelKit::Show(chat2, 0.5f);
}

void Level13::SayWhatWeDid() {
    if (chosen2_) return;
    chosen2_ = true;
    Out(boyBubble);
    LevelKit::Hide(chat2);
    StartRoutine(BoyDrivesOff());
}

engine::Routine Level13::BoyDrivesOff() {
    // Out takes 0.25 seconds, so the text changes once the bubble has faded and the old line is
    // not seen turning into the new one.
    co_await engine::WaitSeconds(0.25f);
    if (auto* text = LevelKit::TextOf(boyBubble)) text->SetAlternativeText();
    In(boyBubble);
    co_await engine::WaitSeconds(1.5f);
    DriveCarAway();
    co_await engine::WaitSeconds(0.5f);
    if (maGirl) maGirl->Cry();
    SetActive(failCam, true);
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The driving tween is found by position among the car's SimpleTween components: index 1 is the
// one that leaves. Reordering those components on the car changes which tween runs. With fewer
// than two, a warning is logged and the car stays, but the calling routine still goes on to its
// failure.
void Level13::DriveCarAway() {
    if (!car) return;
    std::vector<SimpleTween*> tweens = car->GetComponents<SimpleTween>();
    if (tweens.size() < 2) {
        engine::Log::Warning("Level13: the car has no second SimpleTween to drive away with");
        return;
    }
    tweens[1]->SetEnabled(true);
}

void Level13::SayNoneOfYourBusiness() {
    if (chosen2_) return;
    chosen2_ = true;
    if (maGirl) maGirl->TalkTo(nullptr);
    Out(boyBubble);
    LevelKit::Hide(chat2);
    StartRoutine(NoneOfHisBusiness());
}

// The second stage ends at 1.5 seconds and the third begins at 3 seconds, with the ride question.
// The boy, car and camera are kept as they are, so ScenePart3Start is not needed here.
engine::Routine Level13::NoneOfHisBusiness() {
    co_await engine::WaitSeconds(1.5f);
    StageUI::EndStage(true, true);
    if (auto* text = LevelKit::TextOf(boyBubble)) text->SetSecondAlternativeText();
    In(boyBubble);
    co_await engine::WaitSeconds(0.25f);
    if (maGirl) maGirl->StopRunningAnims();
    co_await engine::WaitSeconds(1.25f);
    StageUI::BeginStage(false);
    LevelKit::Show(chat3, 0.5f);
}

// Rebuilds for a retry what the second stage would have left: both girls at the ends of their
// runs, the car and its camera on, everyone facing each other and the boy's bubble showing.
void Level13::ScenePart3Start() {
    LevelKit::Show(chat3, 1.5f);
    StageUI::BeginStage(false);
    PlaceAt(maGirl, maGirlRunEndPos);
    PlaceAt(friendGirl, friendGirlRunEndPos);
    SetActive(carCamera, true);
    BothLookAtBoy();
    In(boyBubble);
    Look(boyHuman, maGirl);
    SetActive(car, true);
}

void Level13::LetsGo() {
    if (chosen3_) return;
    chosen3_ = true;
    // The last stage passes a second argument of false, where the two earlier ones pass true.
    StageUI::EndStage(true, false);
    Out(boyBubble);
    LevelKit::Hide(chat3);
    Walk(maGirl, maGirlCarTarget, 0.5f, 0.02f, 0.75f);
    Walk(friendGirl, friendGirlCarTarget, 0.5f, 0.15f, 0.75f);
    // LevelEnd normally comes from the camera tween's completion after 2.2 seconds. With no camera
    // there is no tween to wait for, so the level ends at once.
    if (!carCamera) {
        GameLoop::LevelEnd();
        return;
    }
    // The camera stops tracking the car and rises away from it.
    if (auto* rig = carCamera->GetComponent<engine::CameraRig>()) rig->framing = false;
    engine::Transform& cam = carCamera->transform();
    engine::Tweens::LocalRotate(cam, {-20, 126, 0}, 2.2f);
    engine::Tweens::MoveY(cam, 10, 2.2f).OnComplete(engine::Action(this, [] { GameLoop::LevelEnd(); }));
}

// Refusing fails the stage being played: one StageFail with its own code, and the count of
// passed stages stays as it is, so the retry opens on the ride question again.
void Level13::HellNo() {
    if (chosen3_) return;
    chosen3_ = true;
    Out(boyBubble);
    LevelKit::Hide(chat3);
    if (auto* text = LevelKit::TextOf(randomGirlBubble)) text->SetSecondAlternativeText();
    LevelKit::ShowBubble(randomGirlBubble, 0);
    SetActive(hellNoCam, true);
    Walk(friendGirl, friendGirlCarTarget, 0.5f, 1, 0.75f);
    LevelKit::BlackThen(canvasFade, 2.6f, engine::Action(this, [this] { HellNoBlack(); }));
}

void Level13::HellNoBlack() {
    // The friend has been walking to the car; she is switched off before the curtain clears, so
    // the next shot shows the heroine alone.
    if (friendGirl) friendGirl->gameObject().SetActive(false);
    if (canvasFade) canvasFade->FadeToClear();
    Out(randomGirlBubble);
    StartRoutine(LeftAlone());
}

// Same ending as BoyDrivesOff from the moment the car leaves: crying after 0.5 seconds, failure
// after 1.5.
engine::Routine Level13::LeftAlone() {
    DriveCarAway();
    co_await engine::WaitSeconds(0.5f);
    if (maGirl) maGirl->Cry();
    SetActive(failCam, true);
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// Every reference in FIELDS is repeated in OPTIONAL; only the three stage numbers are not. A new
// reference needs an entry in both lists if it may stay unset, and a null test where it is used.
// TalkToMaGirl and RingRun appear in METHODS although they are started through Invoke.
REFLECT(Level13,
        FIELDS(level, stage, stageCount, canvasFade, chat1, chat2, chat3, randomGirlBubble, boyBubble, dumelBubble,
               maGirl, friendGirl, boyHuman, oldBadBoy, camera1, camera2, camera3, camera4, cameraRun, ringCam,
               oldBadBoyCryCam, part2camera, carCamera, failCam, hellNoCam, maGirlTarget, friendGirlTarget,
               maGirlTarget2, friendGirlTarget2, maGirlTarget3, friendGirlTarget3, girlRingBegin, friendRingBegin,
               maGirlRingEnd, maGirlBeginPos, friendGirlBeginPos, maGirlRunEndPos, friendGirlRunEndPos,
               maGirlCarTarget, friendGirlCarTarget, oldBadBoyTarget, toiletPapers, girlToiletPaper,
               friendToiletPaper, girlPaperTarget, friendPaperTarget, doorTween, car),
        OPTIONAL(canvasFade, chat1, chat2, chat3, randomGirlBubble, boyBubble, dumelBubble, maGirl, friendGirl,
                 boyHuman, oldBadBoy, camera1, camera2, camera3, camera4, cameraRun, ringCam, oldBadBoyCryCam,
                 part2camera, carCamera, failCam, hellNoCam, maGirlTarget, friendGirlTarget, maGirlTarget2,
                 friendGirlTarget2, maGirlTarget3, friendGirlTarget3, girlRingBegin, friendRingBegin, maGirlRingEnd,
                 maGirlBeginPos, friendGirlBeginPos, maGirlRunEndPos, friendGirlRunEndPos, maGirlCarTarget,
                 friendGirlCarTarget, oldBadBoyTarget, toiletPapers, girlToiletPaper, friendToiletPaper,
                 girlPaperTarget, friendPaperTarget, doorTween, car),
        METHODS(TPHouseRewardedTry, RingTheBell, SayWhatWeDid, SayNoneOfYourBusiness, LetsGo, HellNo, ThrowPaper,
                ThrowPaperFriend, TalkToMaGirl, RingRun, SetStageUI))
