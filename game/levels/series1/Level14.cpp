/*
 * Plays one of two stories, picked by useAsComebackScene, that share the opening drive and the
 * stop for the boy. In the trip story he does not return, and the heroine searches, meets a bear
 * and is asked about the police; in the comeback story the pair are frightened, he falls, and a
 * rescue leads to a question about a date. Answers start coroutines that time the cameras, walks
 * and text and then open the next question, fail or end the level. On a retry Awake jumps into the
 * matching scene and RewindStagesAfter ends the earlier stages silently. Two flags, bearCatch and
 * dontIncreaseStageOnSearch, keep repeated scenes from being counted twice.
 */
#include "game/levels/series1/Level14.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/Bear.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/characters/RandomAnimationStart.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/AudioController.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::ShowBubble;

namespace {

void FadeIn(const engine::Ref<SimpleCanvasGroupFade>& bubble, float seconds) {
    if (bubble) bubble->SimpleFadeTo1(seconds);
}
void FadeOut(const engine::Ref<SimpleCanvasGroupFade>& bubble, float seconds) {
    if (bubble) bubble->SimpleFadeTo0(seconds);
}
// Does nothing when the walker or target is missing, and then `then` is not called either, so a
// scene chained on arrival would not start. Animation speed is fixed at 1.
void Walk(Human* who, const engine::Ref<engine::Transform>& to, float speed, float delay = 0,
          engine::Action then = nullptr, bool forceNotEqualize = false) {
    if (who && to) who->MoveTo(to.Get(), speed, false, delay, std::move(then), 1, forceNotEqualize);
}
// Position and rotation from a point.
void PlaceAt(Human* who, const engine::Ref<engine::Transform>& at) {
    if (!who || !at) return;
    who->transform().SetPosition(at->position());
    who->transform().SetRotation(at->rotation());
}
// Unlike PlaceAt it leaves the rotation as it was, for people who walk off straight away.
void MoveToPointOf(Human* who, const engine::Ref<engine::Transform>& at) {
    if (who && at) who->transform().SetPosition(at->position());
}
void CrossFade(Human* who, const char* state, float transition, int layer = -1, float offset = 0) {
    if (who && who->animator) who->animator->CrossFade(state, transition, layer, offset);
}
// Returns the animator to its walking state after a special pose, such as the phone call, so that
// a following walk or placing does not keep that pose.
void PlayMovement(Human* who) {
    if (who && who->animator) who->animator->Play("Movement", 0);
}
// The camera's local rotation to (its local x, `yaw`, its local z), without easing.
void TurnYaw(const engine::Ref<engine::Object>& cam, float yaw, float seconds) {
    if (!cam) return;
    engine::Transform& t = cam->transform();
    const glm::vec3 e = t.localEulerAngles();
    engine::Tweens::LocalRotate(t, {e.x, yaw, e.z}, seconds).SetEase(engine::Ease::Linear);
}
void LocalRotateCam(const engine::Ref<engine::Object>& cam, glm::vec3 euler, float seconds) {
    if (cam) engine::Tweens::LocalRotate(cam->transform(), euler, seconds).SetEase(engine::Ease::InSine);
}
void LocalMoveCam(const engine::Ref<engine::Object>& cam, glm::vec3 to, float seconds) {
    if (cam) engine::Tweens::LocalMove(cam->transform(), to, seconds);
}
void SetFov(const engine::Ref<engine::Object>& cam, float fov) {
    if (auto* vcam = LevelKit::On<VirtualCamera>(cam)) vcam->SetFOV(fov);
}
// A null target is passed on to HeadLookAt; SearchSteps uses that for the friend once she has
// arrived.
void LookAtAnimatorOf(Human* who, engine::Animator* target) {
    if (!who) return;
    if (auto* look = who->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(target);
}
void Clear(const engine::Ref<CanvasFade>& curtain) {
    if (curtain) curtain->FadeToClear();
}

}  // namespace

// ---- wake and start ----

void Level14::Awake() {
    if (!*GameLoop::Rewind) return;
    if (car) {
        // A retry skips the drive, so the car is put at a fixed spot and its clip component is
        // disabled to keep a clip from moving it away again.
        car->SetPosition({14.5f, 0, 206.86f});
        if (auto* clip = car->gameObject().GetComponent<engine::ClipAnimation>()) clip->SetEnabled(false);
    }
    const int failed = *StageUI::CurrentStage;
    if (!useAsComebackScene) {
        // The trip story counts the stop as stage 0, the choice to search as 1, the bear as 2 and
        // the police question as 3. The second argument of RewindStagesAfter is therefore the
        // number of stages already passed.
        if (failed == 1) {
            WaitForHim();
            StartRoutine(RewindStagesAfter(1, 1));
        } else if (failed == 2) {
            SetActive(waitCam, true);
            SetActive(charSet1, false);
            SetActive(charSet2, true);
            SearchForHim();
            StartRoutine(RewindStagesAfter(2, 2));
        } else {
            SetActive(waitCam, true);
            SetActive(charSet1, false);
            SetActive(charSet2, true);
            // The heroine who waits at the car is the one placed and acted on from here.
            TakeCharSet2Heroine();
            PlaceAt(maGirl.Get(), maGirlReturnEnd);
            PlaceAt(Girlfriend(), friendGirlReturnEnd);
            StartRoutine(TripPoliceRewind());
        }
        return;
    }
    // Runs before either comeback scene places and animates the pair.
    RemoveRandomStarts();
    if (failed == 1) {
        GetScaredFromSomeone();
        StartRoutine(RewindStagesAfter(1, 1));
    } else {
        // The two silent ends come after one frame, while the BeginStage that BoySaved leads to
        // comes after 2 seconds. The earlier stages are thus closed before the new one opens.
        StartRoutine(RewindStagesAfter(1, 2));
        BoySaved();
    }
}

// Waits the given number of frame ends, then closes that many stages with both flags false. It
// also silences the engine at once, since a retry starts with the car already parked.
engine::Routine Level14::RewindStagesAfter(int frames, int stages) {
    for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame();
    for (int i = 0; i < stages; ++i) StageUI::EndStage(false, false);
    if (carEngineSound) {
        // The controller's routines are stopped before the volume is set, so that none of them
        // goes on working on the sound afterwards. MuteCarSound keeps the same order.
        if (auto* controller = carEngineSound->gameObject().GetComponent<AudioController>()) controller->StopAllRoutines();
        carEngineSound->volume = 0;
    }
}

// The order is held by frame counts. ShouldYouCallPolice starts a routine that waits two frame
// ends before BeginStage, while RewindStagesAfter waits one, so the three passed stages are closed
// first. The flag is cleared beforehand because PoliceQuestionBegins would otherwise skip
// BeginStage.
engine::Routine Level14::TripPoliceRewind() {
    co_await engine::EndOfFrame();
    dontIncreaseStageOnSearch = false;
    ShouldYouCallPolice();
    StartRoutine(RewindStagesAfter(1, 3));
}

void Level14::RemoveRandomStarts() {
    for (Human* who : {maGirl.Get(), maBoy.Get()})
        if (who)
            if (auto* start = who->gameObject().GetComponent<QZGameBase::RandomAnimationStart>())
                engine::Object::Destroy(start);
}

void Level14::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

void Level14::Start() {
    SetStageUI();
    // The stage row is drawn on a retry as well; Opening is not, because Awake has already started
    // a later scene.
    if (*GameLoop::Rewind) return;
    StartRoutine(Opening());
}

engine::Routine Level14::Opening() {
    StageUI::BeginStage(true);
    // Both flags are cleared on a fresh start only. A retry leaves Start before this point, and
    // TripPoliceRewind clears the one it needs itself.
    bearCatch = false;
    dontIncreaseStageOnSearch = false;
    if (useAsComebackScene) {
        ShowBubble(maGirlBubble, 0.2f);
        // The comeback story opens with the heroine's line, so the boy's request comes after 2.75
        // seconds instead of 2.
        co_await engine::WaitSeconds(0.75f);
    }
    co_await engine::WaitSeconds(2);
    if (useAsComebackScene) HideBubble(maGirlBubble);
    FadeIn(randomBoyBubble, 0.25f);
    Show(chat1, 0.75f);
}

// ---- the drive ----

void Level14::MuteCarSound() {
    // Fades the engine out over 0.25 seconds, for use while the scene is playing.
    if (!carEngineSound) return;
    if (auto* controller = carEngineSound->gameObject().GetComponent<AudioController>()) controller->StopAllRoutines();
    engine::Tweens::Fade(*carEngineSound, 0, 0.25f);
}

void Level14::PlayCarClip(const engine::Ref<engine::Transform>& which, const char* clip) {
    if (!which) return;
    if (auto* clips = which->gameObject().GetComponent<engine::ClipAnimation>()) clips->Play(clip);
}

void Level14::OkGoPee() {
    FadeOut(randomBoyBubble, 0.25f);
    Hide(chat1);
    LevelKit::BlackThen(canvasFade, 0.25f, engine::Action(this, [this] { StopCarAndPee(); }));
}

// Plain void entry for the callback and the METHODS list; the timed work is in the routine.
void Level14::StopCarAndPee() { StartRoutine(StopCarAndPeeSteps()); }

engine::Routine Level14::StopCarAndPeeSteps() {
    Clear(canvasFade);
    // The car is moved to its stopping place before the clip begins. The brake sound follows at
    // 0.75 seconds, the engine fades and the first stage ends at 1 second, and the walk into the
    // forest starts at 3 seconds.
    if (car && carPeeTarget) car->SetPosition(carPeeTarget->position());
    PlayCarClip(car, "CarPeeStop");
    SetActive(carStopCamera, true);
    co_await engine::WaitSeconds(0.75f);
    CommonAudio::PlaySound(carStopAudio, 1);
    co_await engine::WaitSeconds(0.25f);
    MuteCarSound();
    StageUI::EndStage(true, true);
    SetActive(carStopCam2, true);
    co_await engine::WaitSeconds(2);
    GoToForestToPee();
}

void Level14::GoToForestToPee() {
    SetActive(carStopCam3, true);
    auto out = [](Human* who, const engine::Ref<engine::Transform>& begin, const engine::Ref<engine::Transform>& to) {
        if (!who) return;
        // Passengers are detached from their parent first, then moved to the starting point and
        // set walking, so the parent's transform no longer carries them.
        who->transform().SetParent(nullptr);
        MoveToPointOf(who, begin);
        PlayMovement(who);
        Walk(who, to, 0.5f);
    };
    out(maBoy.Get(), maBoyPeeBegin, maBoyTarget);
    // The heroine gets out only in the comeback story; in the trip story she is later replaced by
    // the one in charSet2.
    if (useAsComebackScene) out(maGirl.Get(), maGirlPeeBegin, maGirlPeeTarget);
    LevelKit::BlackThen(canvasFade, 2.5f, engine::Action(this, [this] {
                            // This is where the two stories part. The new scene is set up before
                            // the curtain clears.
                            if (useAsComebackScene) GetScaredFromSomeone();
                            else WaitForHim();
                            Clear(canvasFade);
                        }));
}

void Level14::NoYouCant() {
    FadeOut(randomBoyBubble, 0.25f);
    Hide(chat1);
    PlayCarClip(car, "CarCrash");
    StartRoutine(CrashSteps());
}

// The crash clip is already playing when this begins, so the waits are timed against it: the sound
// comes at about 3.5 seconds and the failure at about 4.3. Changing one wait shifts all that
// follows against the clip.
engine::Routine Level14::CrashSteps() {
    co_await engine::WaitSeconds(0.5f);
    if (auto* text = LevelKit::TextOf(randomBoyBubble)) text->SetAlternativeText();
    FadeIn(randomBoyBubble, 0.25f);
    co_await engine::WaitSeconds(2);
    FadeOut(randomBoyBubble, 0.25f);
    // Slightly longer than the 0.25 second fade, so the bubble has gone before its text is
    // changed.
    co_await engine::WaitSeconds(0.26f);
    if (auto* text = LevelKit::TextOf(randomBoyBubble)) text->SetSecondAlternativeText();
    FadeIn(randomBoyBubble, 0.25f);
    co_await engine::WaitSeconds(0.75f);
    MuteCarSound();
    CommonAudio::PlaySound(carCrashAudio, 1);
    co_await engine::WaitSeconds(0.75f);
    if (maGirl) maGirl->CryEffects();
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// ---- the trip story ----

Human* Level14::Girlfriend() const {
    engine::Transform* child = charSet2 ? charSet2->transform().GetChild(1) : nullptr;
    return child ? child->gameObject().GetComponent<Human>() : nullptr;
}

// Points maGirl at the heroine of charSet2, so that later scenes move the visible one and not the
// one in the hidden charSet1. When none is found maGirl keeps its value, and a second call finds
// the same child again.
void Level14::TakeCharSet2Heroine() {
    engine::Transform* child = charSet2 ? charSet2->transform().GetChild(0) : nullptr;
    if (Human* heroine = child ? child->gameObject().GetComponent<Human>() : nullptr)
        maGirl = engine::Ref<Human>(heroine);
}

// Reached from the forest scene and from a retry of stage 1, so it switches the camera and both
// character sets itself. The question opens 2.5 seconds later together with BeginStage.
void Level14::WaitForHim() {
    SetActive(waitCam, true);
    SetActive(charSet1, false);
    SetActive(charSet2, true);
    LocalRotateCam(waitCam, {19.1f, 206.9f, 0}, 3);
    StartRoutine(WaitForHimSteps());
}

engine::Routine Level14::WaitForHimSteps() {
    co_await engine::WaitSeconds(1);
    FadeIn(randomGirlBubble, 0.25f);
    co_await engine::WaitSeconds(1.5f);
    StageUI::BeginStage(false);
    Show(chat2, 0.25f);
}

// Answers both the first question and the later police question, which is why it hides chat2 and
// chat4. The search itself starts 2.5 seconds later, by name through Invoke, after the heroine has
// spoken to her friend.
void Level14::SearchForHim() {
    FadeOut(randomGirlBubble, 0.25f);
    Hide(chat2);
    Hide(chat4);
    TakeCharSet2Heroine();
    if (Human* friendGirl = Girlfriend(); friendGirl && maGirl) {
        maGirl->TalkTo(&friendGirl->transform());
        LookAtAnimatorOf(maGirl.Get(), friendGirl->animator.Get());
    }
    ShowBubble(maGirlBubble, 0.5f);
    Invoke("MaGirlGoSearch", 2.5f);
}

void Level14::MaGirlGoSearch() { StartRoutine(SearchSteps()); }

engine::Routine Level14::SearchSteps() {
    Walk(maGirl.Get(), maBoyTarget, 0.5f);
    FadeOut(maGirlBubble, 0.25f);
    if (waitCam) {
        const glm::vec3 e = waitCam->transform().eulerAngles();
        LocalRotateCam(waitCam, {e.x, 195, e.z}, 1.5f);
    }
    if (Human* friendGirl = Girlfriend())
        Walk(friendGirl, friendGirlSearchMoveTarget, 0.5f, 0.5f, engine::Action(this, [this] {
                 // The friend is looked up again on arrival instead of being captured as a pointer
                 // when the walk began.
                 if (Human* girl = Girlfriend()) {
                     girl->StopRunningAnims();
                     LookAtAnimatorOf(girl, nullptr);
                 }
             }));
    co_await engine::WaitSeconds(1);
    // Closes the choice to search, unless it is already counted. After the police question was
    // asked, dontIncreaseStageOnSearch blocks it. On a retry from the bear, RewindStagesAfter(2,
    // 2) has closed stages 0 and 1, and a third end would close the bear stage before it is
    // played; bearCatch blocks that.
    if (!*dontIncreaseStageOnSearch && !*bearCatch) StageUI::EndStage(true, true);
    if (bear && maGirl) bear->Begin(&maGirl->transform());
    SetActive(searchCam, true);
    // The heroine jumps to the inner woods as the view changes to searchCam, leaving her walk
    // towards maBoyTarget unfinished.
    MoveToPointOf(maGirl.Get(), maGirlInnerWoodsBegin);
    Walk(maGirl.Get(), maGirlInnerWoodsMoveTo, 0.6f);
    co_await engine::WaitSeconds(2);
    // bearCatch is not tested here: a retried bear stage must still begin, though the search
    // before it must not be ended again.
    if (!*dontIncreaseStageOnSearch) StageUI::BeginStage(false);
    if (maGirl) maGirl->StopMoving();
    SetActive(bearCam, true);
    co_await engine::WaitSeconds(1.25f);
    ShowAndOpen(chat3, 0.25f, 0.25f);
    if (maGirl) maGirl->Panic(nullptr);
}

// Fades in the box's own canvas group, if it has that component, before opening the box through
// Show.
void Level14::ShowAndOpen(const engine::Ref<ChatBox>& box, float fadeDelay, float openDelay) {
    if (auto* fade = LevelKit::On<SimpleCanvasGroupFade>(box)) fade->SimpleFadeTo1Fixed(fadeDelay);
    Show(box, openDelay);
}

// The losing choice at either question. Two curtain calls are queued together: the first (1.5)
// swaps the people and the car for failGirlCar, the second (3.5) shows that car crashing.
void Level14::LeaveHim() {
    FadeOut(randomGirlBubble, 0.25f);
    Hide(chat2);
    Hide(chat4);
    TakeCharSet2Heroine();
    if (Human* friendGirl = Girlfriend(); friendGirl && maGirl) {
        maGirl->TalkTo(&friendGirl->transform());
        LookAtAnimatorOf(maGirl.Get(), friendGirl->animator.Get());
    }
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [this] {
                            if (car) car->gameObject().SetActive(false);
                            if (maGirl) maGirl->gameObject().SetActive(false);
                            if (Human* girl = Girlfriend()) girl->gameObject().SetActive(false);
                            if (failGirlCar) failGirlCar->gameObject().SetActive(true);
                            Clear(canvasFade);
                            // The engine was muted when the car stopped, so it is faded back up
                            // for the drive; CrashAfterLeaving mutes it again.
                            if (carEngineSound) engine::Tweens::Fade(*carEngineSound, 1, 0.25f);
                        }));
    LevelKit::BlackThen(canvasFade, 3.5f, engine::Action(this, [this] {
                            if (failGirlCar)
                                if (auto* clips = failGirlCar->gameObject().GetComponent<engine::ClipAnimation>()) {
                                    // The clip is moved to 70 percent before it plays, so the shot
                                    // opens shortly before its end and not on the whole drive.
                                    // CrashAfterLeaving's 0.65 second wait before the sound is
                                    // counted from here.
                                    clips->SetNormalizedTime("CarCrash", 0.7f);
                                    clips->Play("CarCrash");
                                }
                            Clear(canvasFade);
                            StartRoutine(CrashAfterLeaving());
                        }));
}

engine::Routine Level14::CrashAfterLeaving() {
    co_await engine::WaitSeconds(0.65f);
    MuteCarSound();
    CommonAudio::PlaySound(carCrashAudio, 1);
    co_await engine::WaitSeconds(0.75f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// The losing answer to the bear. Bear and heroine are both sent to maGirlInnerWoodsBegin, and the
// camera turns to yaw 230 while keeping its pitch and roll. CaughtSteps ends the chase by time,
// not by contact, with the failure at 1.5 seconds.
void Level14::RunFromBear() {
    Hide(chat3);
    SetActive(bearSuccessCam, true);
    if (bear) bear->ChaseGirl(maGirlInnerWoodsBegin.Get(), 1);
    Walk(maGirl.Get(), maGirlInnerWoodsBegin, 1, 0, nullptr, true);
    if (bearSuccessCam) {
        const glm::vec3 e = bearSuccessCam->transform().localEulerAngles();
        engine::Tweens::LocalRotate(bearSuccessCam->transform(), {e.x, 230, e.z}, 2.5f).SetEase(engine::Ease::OutSine);
    }
    StartRoutine(CaughtSteps());
}

engine::Routine Level14::CaughtSteps() {
    co_await engine::WaitSeconds(1);
    CrossFade(maGirl.Get(), "Dying", 0.1f, 0, 0.28f);
    co_await engine::WaitSeconds(0.5f);
    // Set before the failure is reported; while it is true, SearchSteps does not end the search
    // stage.
    bearCatch = true;
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level14::ActDead() {
    Hide(chat3);
    CrossFade(maGirl.Get(), "Sleeping Idle", 0.05f);
    if (bearSuccessCam) {
        // The angles are set before the camera is switched on, so its first picture already has
        // the right view.
        bearSuccessCam->transform().SetLocalEulerAngles({42.2f, 313.415f, 0});
        bearSuccessCam->SetActive(true);
    }
    if (bear && maGirl) bear->SniffWalk(&maGirl->transform());
    StartRoutine(PlayDeadSteps());
}

engine::Routine Level14::PlayDeadSteps() {
    co_await engine::WaitSeconds(5);
    // Skipped when the search was repeated from the police question, since the bear stage was
    // passed the first time.
    if (!*dontIncreaseStageOnSearch) StageUI::EndStage(true, true);
    CrossFade(maGirl.Get(), "Stand Up", 0.15f);
    Walk(maGirl.Get(), maGirlInnerWoodsBegin, 1, 1.5f);
    TurnYaw(bearSuccessCam, 275, 3.5f);
    co_await engine::WaitSeconds(2.5f);
    MoveToPointOf(maGirl.Get(), maGirlReturnBegin);
    MoveToPointOf(Girlfriend(), friendGirlReturnBegin);
    Walk(maGirl.Get(), maGirlReturnEnd, 1);
    // The friend's arrival opens the police question, so this walk needs both her and
    // friendGirlReturnEnd.
    Walk(Girlfriend(), friendGirlReturnEnd, 1, 0, engine::Action(this, [this] { ShouldYouCallPolice(); }));
    LocalRotateCam(waitCam, {12.7f, 220.7f, 0}, 3);
    LocalMoveCam(waitCam, {25, 5, 217}, 3.5f);
    SetFov(waitCam, 40);
    // Switching these cameras off gives the view back to waitCam, which has stayed on and is
    // already being turned and moved.
    for (const auto& cam : {searchCam, bearCam, bearSuccessCam, carStopCamera, carStopCam2}) SetActive(cam, false);
}

// Used after the bear and by the retry of the last stage. It can run more than once in one
// playthrough, because searching again from chat4 leads back here.
void Level14::ShouldYouCallPolice() {
    StartRoutine(PoliceQuestionBegins());
    if (auto* text = LevelKit::TextOf(randomGirlBubble)) text->SetAlternativeText();
    ShowBubble(randomGirlBubble, 0.5f);
    ShowAndOpen(chat4, 0, 1.5f);
    LocalRotateCam(waitCam, {19.1f, 206.9f, 0}, 3);
    LocalMoveCam(waitCam, {22.32f, 5, 217}, 3.5f);
    SetFov(waitCam, 55);
}

// The first time, the flag is false, so the police stage begins and the flag is set. If the player
// searches again, the flag makes SearchSteps, PlayDeadSteps and this routine leave the stage count
// alone.
engine::Routine Level14::PoliceQuestionBegins() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (!*dontIncreaseStageOnSearch) StageUI::BeginStage(false);
    dontIncreaseStageOnSearch = true;
}

void Level14::CallPolice() {
    Hide(chat2);
    Hide(chat4);
    SetActive(mobilePhone, true);
    HideBubble(randomGirlBubble);
    CrossFade(maGirl.Get(), "Talking On Phone", 0.15f);
    StartRoutine(PoliceSteps());
}

// The stage passes at 2 seconds, the heroine speaks until 5, and the curtain is called at 5.25.
// The curtain is not awaited, so the last 3 seconds to LevelEnd run from that call and cover the
// arrival of the police cars.
engine::Routine Level14::PoliceSteps() {
    co_await engine::WaitSeconds(2);
    StageUI::EndStage(true, false);
    if (auto* text = LevelKit::TextOf(maGirlBubble)) text->SetSecondAlternativeText();
    ShowBubble(maGirlBubble, 0.5f);
    co_await engine::WaitSeconds(3);
    HideBubble(maGirlBubble);
    co_await engine::WaitSeconds(0.25f);
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            SetActive(policeCar1, true);
                            SetActive(policeCar2, true);
                            PlayMovement(maGirl.Get());
                            if (maGirl && policeCar1) maGirl->TalkTo(&policeCar1->transform());
                            Clear(canvasFade);
                        }));
    co_await engine::WaitSeconds(3);
    GameLoop::LevelEnd();
}

// ---- the comeback story ----

void Level14::GetScaredFromSomeone() {
    SetActive(moveTogetherCam, true);
    PlaceAt(maBoy.Get(), moveTogetherBoyBegin);
    Walk(maBoy.Get(), moveTogetherBoyTarget, 0.5f);
    PlaceAt(maGirl.Get(), moveTogetherGirlBegin);
    Walk(maGirl.Get(), moveTogetherGirlTarget, 0.5f);
    if (auto* text = LevelKit::TextOf(maGirlBubble)) {
        text->SetAlternativeText();
        text->offset = {0, 4.25f, 0.2f};
    }
    ShowBubble(maGirlBubble, 0.25f);
    StartRoutine(ScareSteps());
}

// The frightening figure appears at 0.5 seconds and stops at 2.5, the pair halt at 6, the boy runs
// at 6.5 and the heroine follows at 7. BoyFell continues the story when he reaches boyFallTarget.
engine::Routine Level14::ScareSteps() {
    co_await engine::WaitSeconds(0.5f);
    StageUI::BeginStage(false);
    SetActive(scaryChar, true);
    co_await engine::WaitSeconds(2);
    Human* scary = LevelKit::On<Human>(scaryChar);
    if (scary) scary->StopMoving();
    auto* scaryAnim = LevelKit::On<engine::Animator>(scaryChar);
    if (scaryAnim) scaryAnim->CrossFade("ScaryWalking", 0.25f);
    SetActive(scareCam, true);
    HideBubble(maGirlBubble);
    LookAtAnimatorOf(maGirl.Get(), scaryAnim);
    LookAtAnimatorOf(maBoy.Get(), scaryAnim);
    co_await engine::WaitSeconds(2);
    TurnYaw(moveTogetherCam, -40, 2);
    co_await engine::WaitSeconds(0.5f);
    if (auto* anim = LevelKit::On<engine::Animator>(scaryChar)) anim->CrossFade("Movement", 0.5f);
    co_await engine::WaitSeconds(1);
    if (maGirl) maGirl->StopMoving();
    if (maBoy) {
        maBoy->StopMoving();
        maBoy->Panic(nullptr);
    }
    // The bubble from the drive is used again here, so its text, offset and scale are reset for
    // this scene.
    if (auto* text = LevelKit::TextOf(randomBoyBubble)) {
        text->SetText(whatText);
        text->offset = {-0.4f, 4, 0.5f};
        engine::Transform& t = text->transform();
        t.localScale = glm::vec3(0.003f);
        if (engine::Transform* first = t.GetChild(0)) first->localScale = glm::vec3(1);
    }
    ShowBubble(randomBoyBubble, 0);
    SetActive(scareCam, false);
    co_await engine::WaitSeconds(0.5f);
    SetActive(fallCam, true);
    if (fallCam && moveTogetherCam) {
        // fallCam takes its pitch and roll from moveTogetherCam and turns to its own yaw, so the
        // two shots keep the same tilt.
        const glm::vec3 e = moveTogetherCam->transform().localEulerAngles();
        engine::Tweens::LocalRotate(fallCam->transform(), {e.x, -290, e.z}, 2);
    }
    Walk(maBoy.Get(), boyFallTarget, 1, 0, engine::Action(this, [this] { BoyFell(); }));
    co_await engine::WaitSeconds(0.5f);
    Walk(maGirl.Get(), girlFallTarget, 1);
    if (maGirl) engine::Tweens::MoveY(maGirl->transform(), 0.85f, 2);
}

// Called at the end of the boy's run. Head tracking is turned off so that it does not work against
// the falling pose, and the slide begins after 0.25 seconds, once the pose is blending in. The
// help question is opened by the end of the tween, 1.75 seconds after the fall starts.
void Level14::BoyFell() {
    HideBubble(randomBoyBubble);
    if (!maBoy) return;
    CrossFade(maBoy.Get(), "Fall Flat", 0.1f);
    if (auto* look = maBoy->gameObject().GetComponent<HeadLookAt>()) look->isActive = false;
    engine::Tweens::Move(maBoy->transform(), {312.96f, -4.54f, 231.16f}, 1.5f)
        .SetEase(engine::Ease::InSine)
        .SetDelay(0.25f)
        .OnComplete(engine::Action(this, [this] {
            SetActive(helpCam, true);
            if (helpBubble) helpBubble->gameObject().SetActive(true);
            ShowBubble(helpBubble, 0.5f);
            Show(chat2, 1);
        }));
}

// The losing choice: she runs towards the boy's neck bone, and PullSteps stops her after half a
// second wherever she is.
void Level14::HelpHimOut() {
    HideBubble(helpBubble);
    Hide(chat2);
    if (maGirl && maBoy && maBoy->animator)
        if (engine::Transform* neck = maBoy->animator->GetBoneTransform(engine::HumanBodyBones::Neck))
            maGirl->MoveTo(neck, 0.6f);
    StartRoutine(PullSteps());
}

// She pulls at 0.5 seconds, falls at 1.5 to a fixed point close to where the boy lies, and the
// level fails at 3.5.
engine::Routine Level14::PullSteps() {
    co_await engine::WaitSeconds(0.5f);
    if (maGirl) maGirl->StopMoving();
    CrossFade(maGirl.Get(), "Pull Plant", 0.1f);
    co_await engine::WaitSeconds(1);
    CrossFade(maGirl.Get(), "Fall Flat", 0.1f);
    if (maGirl) engine::Tweens::Move(maGirl->transform(), {313.02692f, -4.2f, 230.68393f}, 1.5f);
    co_await engine::WaitSeconds(2);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level14::CallForHelp() {
    HideBubble(helpBubble);
    Hide(chat2);
    SetActive(mobilePhone, true);
    CrossFade(maGirl.Get(), "Talking On Phone", 0.15f);
    LevelKit::BlackThen(canvasFade, 2.5f, engine::Action(this, [this] {
                            BoySaved();
                            // The stage is ended here and not in BoySaved, because a retry calls
                            // BoySaved too and has its earlier stages closed by RewindStagesAfter.
                            // BoySaved's own BeginStage comes 2 seconds later, so this end still
                            // precedes it.
                            StageUI::EndStage(true, true);
                        }));
}

// Both animators go back to walking to drop the phone and falling poses before the pair are
// placed.
void Level14::BoySaved() {
    SetActive(callHelpScene, true);
    PlayMovement(maGirl.Get());
    PlayMovement(maBoy.Get());
    PlaceAt(maGirl.Get(), afterHelpGirlPos);
    PlaceAt(maBoy.Get(), afterHelpBoyPos);
    SetActive(afterHelpCam, true);
    Clear(canvasFade);
    StartRoutine(DateQuestionSteps());
}

engine::Routine Level14::DateQuestionSteps() {
    co_await engine::WaitSeconds(2);
    StageUI::BeginStage(false);
    SetActive(askDateCam, true);
    if (maBoy && maGirl) maBoy->TalkTo(&maGirl->transform());
    if (auto* text = LevelKit::TextOf(helpBubble)) {
        text->SetAlternativeText();
        text->offset = {0, 1.15f, 0.2f};
    }
    if (helpBubble) {
        // BoyFell normally switches this bubble on; a retry from this stage does not pass through
        // it, so it is switched on again here.
        helpBubble->gameObject().SetActive(true);
        helpBubble->transform().localScale = glm::vec3(0.0035f);
    }
    ShowBubble(helpBubble, 0.75f);
    Show(chat3, 1.5f);
}

void Level14::IWOULDLOVETO() {
    HideBubble(helpBubble);
    Hide(chat3);
    StartRoutine(AcceptSteps());
}

// The last stage of this story passes at 0.25 seconds, after a short pause that lets the question
// fade before the reply replaces it. The level ends at 1.75.
engine::Routine Level14::AcceptSteps() {
    co_await engine::WaitSeconds(0.25f);
    StageUI::EndStage(true, false);
    if (auto* text = LevelKit::TextOf(helpBubble)) text->SetSecondAlternativeText();
    ShowBubble(helpBubble, 0);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(helpBubble);
    GameLoop::LevelEnd();
}

void Level14::NOILIKESOMEONEELSE() {
    HideBubble(helpBubble);
    Hide(chat3);
    if (maBoy) maBoy->Cry();
    StartRoutine(RefuseSteps());
}

engine::Routine Level14::RefuseSteps() {
    co_await engine::WaitSeconds(1.5f);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// References that may stay unset are repeated in OPTIONAL. The two car sounds are not: they go to
// PlaySound without a null test. MaGirlGoSearch has to keep the name listed here, as SearchForHim
// starts it by string.
REFLECT(Level14,
        FIELDS(level, stage, stageCount, canvasFade, useAsComebackScene, maGirl, maBoy, scaryChar, bear, charSet1,
               charSet2, randomBoyBubble, randomGirlBubble, maGirlBubble, helpBubble, whatText, chat1, chat2, chat3,
               chat4, carStopCamera, carStopCam2, carStopCam3, waitCam, searchCam, bearCam, bearSuccessCam,
               moveTogetherCam, scareCam, fallCam, helpCam, afterHelpCam, askDateCam, carPeeTarget, maBoyPeeBegin,
               maBoyTarget, maGirlPeeBegin, maGirlPeeTarget, friendGirlSearchMoveTarget, maGirlInnerWoodsBegin,
               maGirlInnerWoodsMoveTo, maGirlReturnBegin, maGirlReturnEnd, friendGirlReturnBegin, friendGirlReturnEnd,
               moveTogetherBoyBegin, moveTogetherBoyTarget, moveTogetherGirlBegin, moveTogetherGirlTarget,
               boyFallTarget, girlFallTarget, afterHelpGirlPos, afterHelpBoyPos, car, failGirlCar, policeCar1,
               policeCar2, mobilePhone, callHelpScene, carEngineSound, carStopAudio, carCrashAudio),
        OPTIONAL(canvasFade, maGirl, maBoy, scaryChar, bear, charSet1, charSet2, randomBoyBubble, randomGirlBubble,
                 maGirlBubble, helpBubble, chat1, chat2, chat3, chat4, carStopCamera, carStopCam2, carStopCam3, waitCam,
                 searchCam, bearCam, bearSuccessCam, moveTogetherCam, scareCam, fallCam, helpCam, afterHelpCam,
                 askDateCam, carPeeTarget, maBoyPeeBegin, maBoyTarget, maGirlPeeBegin, maGirlPeeTarget,
                 friendGirlSearchMoveTarget, maGirlInnerWoodsBegin, maGirlInnerWoodsMoveTo, maGirlReturnBegin,
                 maGirlReturnEnd, friendGirlReturnBegin, friendGirlReturnEnd, moveTogetherBoyBegin,
                 moveTogetherBoyTarget, moveTogetherGirlBegin, moveTogetherGirlTarget, boyFallTarget, girlFallTarget,
                 afterHelpGirlPos, afterHelpBoyPos, car, failGirlCar, policeCar1, policeCar2, mobilePhone,
                 callHelpScene, carEngineSound),
        METHODS(OkGoPee, NoYouCant, SearchForHim, LeaveHim, RunFromBear, ActDead, CallPolice, HelpHimOut, CallForHelp,
                IWOULDLOVETO, NOILIKESOMEONEELSE, MaGirlGoSearch, ShouldYouCallPolice, WaitForHim,
                GetScaredFromSomeone, BoySaved, StopCarAndPee, GoToForestToPee, SetStageUI, SetWhatText))
