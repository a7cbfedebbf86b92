/*
 * Drives a cafe date through three stages, each a chain of timed routines, walk callbacks and fade
 * callbacks that stops at a chat box until a choice method carries it on. In the wait, DontWait
 * fails and GiveChance leads indoors; in the coffee talk both choices meet again in WaiterPart;
 * with the waiter, WashDishes ends the level and Escape fails it. The StageUI begin and end calls
 * sit at fixed points of these chains, and their order has to survive any change of timing. On a
 * retry, Awake enters a later stage by calling its set-up methods directly, and Start then skips
 * the opening.
 */
#include "game/levels/series1/Level22.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
#include "game/shell/AudioController.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::Line;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::LookAtTo;
using LevelKit::SetOffset;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::ShowBubble;
using LevelKit::HeadLookOff;
using LevelKit::ShowLine;
using LevelKit::Walk;

namespace {
// Positions and angles are relative to the person's parent, so the seat values below hold only
// while the parent stays the same. An unset person is skipped.
void SetLocalPose(const engine::Ref<Human>& who, glm::vec3 position, glm::vec3 euler) {
    if (!who) return;
    who->transform().localPosition = position;
    who->transform().SetLocalEulerAngles(euler);
}
}  // namespace

// The rewind entry: a retry of a failed stage opens straight at it. Its stage begin is reported
// now, while the passed-stage count still holds the failed stage, so its code is that stage's.
void Level22::Awake() {
    if (!*GameLoop::Rewind) return;
    switch (*StageUI::CurrentStage) {
        case 2:
            // Both set the boy's pose, and the second call wins. The cameras and the chair come
            // from the first.
            CoffeeTalk2Positions();
            CoffeeTalk1Positions();
            WaiterPart();
            StartRoutine(CatchUpStageRow(2));
            break;
        case 1:
            // Kept as it stands, though nothing fails in the coffee talk, so no retry lands here.
            ShowCoffeeTalk();
            StartRoutine(CatchUpStageRow(1));
            break;
        default:
            // No entry for this stage (a later one failed): the level plays from its opening
            // rather than waiting for a box that never comes.
            GameLoop::Rewind = false;
            break;
    }
}

engine::Routine Level22::CatchUpStageRow(int passed) {
    // Awake starts this before Start has set up the stage row. Waiting for the end of the frame
    // lets SetUpStageRow go first, so there is a row to mark; for passed = 2, its first two stages
    // are ended.
    co_await engine::EndOfFrame();
    for (int i = 0; i < passed; ++i) StageUI::EndStage(false, false);
}

void Level22::Start() {
    LevelKit::SetUpStageRow(level, stage, stageCount);
    // Awake has then already entered the later stage. Where it had no entry it cleared the flag,
    // so this test lets the opening play.
    if (*GameLoop::Rewind) return;
    StageUI::BeginStage(true);
    Walk(maGirl, maGirlWaitTarget, engine::Action(this, [this] { OnWaitTarget(); }));
}

void Level22::OnWaitTarget() {
    ShowBubble(maGirlBubble, 0.5f);
    if (maGirl) maGirl->Disappointed();
    Show(chat1, 1.5f);
}

// ---- stage 0: the wait ----

void Level22::DontWait() {
    // Her walk away has no callback. The failure hangs on the boy's arrival at the meeting point.
    HideBubble(maGirlBubble);
    Hide(chat1);
    SetActive(leaveCam, true);
    Walk(maGirl, maGirlDontWaitTarget);
    Walk(maBoy, maBoyMeetTarget, engine::Action(this, [this] { OnBoyFindsNobody(); }));
}

void Level22::OnBoyFindsNobody() {
    LevelKit::SayLater(*this, maBoyBubble, whereIsSheText, 0.5f);
    StartRoutine(BoyCriesAlone());
}

// He cries 1 s after arriving and the level fails at 2 s. The stage failure goes out before
// LevelFail, the same order as in OnCaught and Fail.
engine::Routine Level22::BoyCriesAlone() {
    co_await engine::WaitSeconds(1);
    if (maBoy) maBoy->Cry();
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level22::GiveChance() {
    HideBubble(maGirlBubble);
    Hide(chat1);
    // Ends the disappointed animation that OnWaitTarget started, before the meeting begins.
    if (maGirl) maGirl->StopRunningAnims();
    SetActive(meetCam, true);
    Walk(maBoy, maBoyMeetTarget, engine::Action(this, [this] { OnBoyMeets(); }));
}

void Level22::OnBoyMeets() {
    ShowBubble(maBoyBubble, 0.5f);
    if (maBoy && maGirl) maBoy->TalkTo(&maGirl->transform());
    // Slides him onto the target's exact position, in case the walk ended slightly beside it.
    if (maBoy && maBoyMeetTarget) engine::Tweens::Move(maBoy->transform(), maBoyMeetTarget->position(), 0.25f);
    StartRoutine(MeetTalk());
}

// From his arrival: her reply comes at 2 s, his second line at 3.5 s, the walk inside at 4.5 s,
// and the meeting camera goes off at 5 s. Each line is chosen before its bubble is shown, so the
// old text doesn't appear first.
engine::Routine Level22::MeetTalk() {
    co_await engine::WaitSeconds(2);
    HideBubble(maBoyBubble);
    if (maGirl && maBoy) maGirl->TalkTo(&maBoy->transform());
    ShowLine(maGirlBubble, Line::Alternative);
    ShowBubble(maGirlBubble, 0.25f);
    co_await engine::WaitSeconds(1.5f);
    if (maGirlBubble) maGirlBubble->SimpleFadeTo0Fixed(0.25f);
    ShowLine(maBoyBubble, Line::SecondAlternative);
    ShowBubble(maBoyBubble, 0.5f);
    co_await engine::WaitSeconds(1);
    GoInside();
    co_await engine::WaitSeconds(0.5f);
    HideBubble(maBoyBubble);
    SetActive(meetCam, false);
}

// Starts two clocks at once: the fade that leads to InsideBlack, and ScaryStare with its 4.5 s
// wait. That wait has to leave room for the picture to go black and clear again, or the stare
// would play unseen.
void Level22::GoInside() {
    Walk(maGirl, maGirlGoInside);
    if (maBoy && maBoyGoInside) maBoy->MoveTo(maBoyGoInside.Get(), 0.5f, false, 0.5f, nullptr, 1);
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [this] { InsideBlack(); }));
    StartRoutine(ScaryStare());
}

// Runs while the screen is black, which hides the jump from walking to sitting. The second camera
// is switched on only when the picture has cleared, so the move between the two cameras is
// visible.
void Level22::InsideBlack() {
    StageUI::EndStage(true, true);
    CoffeeTalk1Positions();
    SetActive(flower, false);
    SetActive(scaryCharCam, true);
    if (canvasFade) canvasFade->FadeToClear(engine::Action(this, [this] { SetActive(scaryCharCam2, true); }));
}

// The figure at the next table turns round and stares at the viewer.
engine::Routine Level22::ScaryStare() {
    co_await engine::WaitSeconds(4.5f);
    if (scaryChar) {
        if (auto* look = scaryChar->gameObject().GetComponent<HeadLookAtTransform>(); look && GameLoop::MainCamera())
            look->LookAtTo(&GameLoop::MainCamera()->transform());
        // 377 is 360 + 17, so the figure ends up facing 17 degrees.
        engine::Tweens::LocalRotate(scaryChar->transform(), {0, 377, 0}, 1.5f);
    }
    // The second black hides the change of camera, chair and seat that ShowCoffeeTalk makes. The
    // same callback starts the fade back, so these changes have to happen at once and not after a
    // wait.
    LevelKit::BlackThen(canvasFade, 1.5f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            ShowCoffeeTalk();
                        }));
}

// ---- stage 1: the coffee talk ----

void Level22::CoffeeTalk1Positions() {
    // The walks begun in GoInside may still be running; without this stop they could pull the pair
    // out of the seats set below.
    for (const engine::Ref<Human>* who : {&maGirl, &maBoy})
        if (*who) (*who)->StopMoving();
    SetLocalPose(maGirl, {-1.03f, 0.19f, -1.961f}, {11.966f, 0, 0});
    SetLocalPose(maBoy, {-1.03f, 0.09f, 2.04f}, {0, 180, 0});
    for (const engine::Ref<Human>* who : {&maGirl, &maBoy}) {
        engine::Animator* anim = *who ? (*who)->animator.Get() : nullptr;
        if (!anim) continue;
        // With root motion off, the clip can't shift the seated pose. Play jumps to the sitting
        // state without a transition, and the "Sit" flag is set along with it so that the
        // animator's parameters agree with the state.
        anim->applyRootMotion = false;
        anim->SetBool("Sit", true);
        anim->Play("Sit", 0);
    }
}

void Level22::CoffeeTalk2Positions() {
    SetActive(scaryCharCam2, false);
    SetActive(coffeeTalkCam, true);
    if (maGirl) maGirl->LowerBodySit();
    SetLocalPose(maBoy, {-2.49f, 0.09f, -0.54f}, {0, 82.572f, 0});
    if (chair) {
        // The chair is placed in world space, unlike the boy's pose just above, which is local.
        // Moving the set's parent would therefore separate the two.
        chair->SetPosition({-19.396463f, -11.22f, 17.454327f});
        chair->SetEulerAngles({270, 265.93637f, 0});
    }
}

// Reached from ScaryStare's fade and from the stage 1 entry in Awake. The bubble served the
// outdoor meeting before, so its scale, offset and line are all set anew for the table.
void Level22::ShowCoffeeTalk() {
    CoffeeTalk2Positions();
    if (maBoyBubble) maBoyBubble->transform().localScale = glm::vec3(0.003f);
    SetOffset(maBoyBubble, {0, 3.6f, 0});
    ShowLine(maBoyBubble, Line::Alternative);
    StartRoutine(CoffeeTalkOpening());
}

engine::Routine Level22::CoffeeTalkOpening() {
    co_await engine::WaitSeconds(1);
    // Comes after InsideBlack has ended the stage before it. The choice follows 1.5 s later.
    StageUI::BeginStage(false);
    SetActive(coffeeTalkCam2, true);
    CrossfadeToCafe();
    co_await engine::WaitSeconds(1.5f);
    ShowBubble(maBoyBubble, 0);
    Show(chat2, 1);
    co_await engine::WaitSeconds(0.25f);
    if (maGirl) maGirl->Disappointed();
}

void Level22::CrossfadeToCafe() {
    if (as1) {
        // Stops the controller's own routines first, so that none of them goes on working on the
        // source while the tween takes its volume to 0.
        if (auto* controller = as1->gameObject().GetComponent<AudioController>()) controller->StopAllRoutines();
        engine::Tweens::Fade(*as1, 0, 1);
    }
    if (as2) engine::Tweens::Fade(*as2, 1, 1);
}

// Both ways lead to FreakOut. RewardedChoice receives it as a callback, so the chat box and the
// bubble are not closed here but in FreakOut itself.
void Level22::SlapOrSth() {
    if (*RemoteConfig::ReviewMode) {
        FreakOut();
        return;
    }
    LevelKit::RewardedChoice(*this, kFreakOutPlacement, chat2, engine::Action(this, [this] { FreakOut(); }));
}

void Level22::FreakOut() {
    HideBubble(maBoyBubble);
    Hide(chat2);
    if (maGirl) maGirl->StopRunningAnims();
    if (maGirl && maGirl->animator) maGirl->animator->CrossFade("Two hand upper hit", 0.02f, 0, 0.25f);
    StartRoutine(FreakOutScene());
}

engine::Routine Level22::FreakOutScene() {
    // Gives the hitting animation time to land before the table flies. From the choice on, the
    // table goes at 0.6 s, the stage ends at 1.6 s, he apologises at 2.1 s, leaves at 3.6 s, and
    // the waiter comes at 5.1 s.
    co_await engine::WaitSeconds(0.6f);
    SetOffset(miaChatBubble2, {0, 3.34f, 0.5f});
    ShowLine(miaChatBubble2, Line::SecondAlternative);
    ShowBubble(miaChatBubble2, 0);
    if (table) {
        // An impulse acts once and is divided by the mass: a table of mass 2 would gain a velocity
        // of {0, 2, 1}. The torque adds a slight tumble.
        table->AddForce({0, 4, 2}, engine::ForceMode::Impulse);
        table->AddTorque({0, 0.4f, 0.2f}, engine::ForceMode::Impulse);
    }
    co_await engine::WaitSeconds(1);
    LookAtTo(maGirl, maBoy);
    // Raised for the argument and put back to 0 below, before she sits down again.
    if (maGirl && maGirl->animator) maGirl->animator->SetFloat("Speed", 1);
    if (maGirl) maGirl->Argue(nullptr);
    if (maBoy) maBoy->Cry();
    StageUI::EndStage(true, true);
    co_await engine::WaitSeconds(0.5f);
    HideBubble(miaChatBubble2);
    ShowBubble(boySorryBubble, 0);
    co_await engine::WaitSeconds(1.5f);
    Walk(maBoy, boyLeaveTarget);
    co_await engine::WaitSeconds(1.5f);
    if (maGirl && maGirl->animator) maGirl->animator->SetFloat("Speed", 0);
    if (maGirl) maGirl->Sit(true);
    WaiterPart();
}

void Level22::GentlySayNo() {
    HideBubble(maBoyBubble);
    Hide(chat2);
    if (coffeeTalkCam2) {
        // Only the turn about the vertical axis changes; the camera's present x and z angles are
        // passed back in, so its tilt is kept.
        const glm::vec3 e = coffeeTalkCam2->transform().eulerAngles();
        engine::Tweens::LocalRotate(coffeeTalkCam2->transform(), {e.x, -112, e.z}, 0.5f);
    }
    if (maGirl && maBoy) {
        const glm::vec3 him = maBoy->transform().position();
        // His x and z with her own height, so the direction to him is level and she doesn't tip up
        // or down.
        const glm::vec3 face{him.x, maGirl->transform().position().y, him.z};
        engine::Tweens::LookAt(maGirl->transform(), face, 0.25f);
    }
    LookAtTo(maGirl, maBoy);
    if (maGirl) {
        maGirl->SayNo(nullptr);
        engine::Tweens::LocalMoveY(maGirl->transform(), 0.02f, 0.25f);
        engine::Tweens::LocalRotate(maGirl->transform(), {0, 314.22443f, 0}, 0.25f);
    }
    if (girlChair) {
        // The chair moves over the same 0.25 s as she does, so the two stay together.
        engine::Tweens::LocalMove(*girlChair, {-19.71f, -11.216f, 16.49f}, 0.25f);
        engine::Tweens::LocalRotate(*girlChair, {270, 315.50677f, 0}, 0.25f);
    }
    ShowBubble(miaChatBubble2, 0);
    StartRoutine(GentleNoScene());
}

// The quieter twin of FreakOutScene, and it has to keep the same order: end the stage, send him
// off, then call WaiterPart, which begins the next one. Here the stage ends at 1 s, he leaves at
// 2.5 s and the waiter comes at 3.5 s.
engine::Routine Level22::GentleNoScene() {
    co_await engine::WaitSeconds(1);
    StageUI::EndStage(true, true);
    if (maBoy) maBoy->Cry();
    co_await engine::WaitSeconds(0.5f);
    HideBubble(miaChatBubble2);
    ShowBubble(boySorryBubble, 0);
    co_await engine::WaitSeconds(1);
    Walk(maBoy, boyLeaveTarget);
    co_await engine::WaitSeconds(1);
    WaiterPart();
}

// ---- stage 2: the waiter ----

void Level22::WaiterPart() {
    // Both coffee talk endings and the stage 2 retry pass through here, so the last stage begins
    // in one place.
    StageUI::BeginStage(false);
    HeadLookOff(maGirl);
    if (waiterChar) {
        // Activated before the walk, since an inactive character could not carry it out. The
        // arrival callback is what leads on to the waiter's line and the choice.
        waiterChar->gameObject().SetActive(true);
        Walk(waiterChar, waiterCharTarget, engine::Action(this, [this] { WaiterPart2(); }));
    }
    StartRoutine(WaiterLook());
}

// Her head look is switched off in WaiterPart and turned to the waiter half a second later, so she
// notices him after he has set out.
engine::Routine Level22::WaiterLook() {
    co_await engine::WaitSeconds(0.5f);
    LookAtTo(maGirl, waiterChar);
}

void Level22::WaiterPart2() {
    ShowBubble(waiterBoyBubble, 0);
    StartRoutine(WaiterArrives());
}

// She panics 0.75 s after his line and the choice comes at 1.5 s.
engine::Routine Level22::WaiterArrives() {
    co_await engine::WaitSeconds(0.75f);
    if (maGirl) maGirl->Panic(nullptr);
    co_await engine::WaitSeconds(0.75f);
    Show(chat3, 0);
}

void Level22::WashDishes() {
    Hide(chat3);
    // The coffee talk normally makes this crossfade earlier. A retry that starts at the waiter
    // skips that scene, so the music is changed here as well.
    CrossfadeToCafe();
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            SetActive(washCam, true);
                            if (canvasFade) canvasFade->FadeToClear();
                            HideBubble(waiterBoyBubble);
                            // Layer 1 would otherwise still blend over the clip played on layer 0
                            // below.
                            if (maGirl && maGirl->animator) maGirl->animator->SetLayerWeight(1, 0);
                            HeadLookOff(maGirl);
                            LevelKit::PlaceAt(maGirl, washPoint);
                            // He is put at the starting point before Walk is called, so that he
                            // comes in from there and not from beside the table.
                            LevelKit::PlaceAt(waiterChar, waiterComeFrom);
                            if (maGirl && maGirl->animator) maGirl->animator->Play("Searching Files High", 0, 0.2f);
                            Walk(waiterChar, waiterComeTo, engine::Action(this, [this] { OnWaiterBack(); }));
                        }));
}

// His arrival, not a timer, passes the last stage. LevelEnd follows 3 s later, after his line and
// hers have had 1.5 s each.
void Level22::OnWaiterBack() {
    ShowLine(waiterBoyBubble, Line::Alternative);
    ShowBubble(waiterBoyBubble, 0.5f);
    LookAtTo(maGirl, waiterChar);
    if (auto* vcam = washCam ? washCam->GetComponent<VirtualCamera>() : nullptr) vcam->SetTrackOffsetZ(-0.5f);
    StageUI::EndStage(true, false);
    StartRoutine(WashEnding());
}

engine::Routine Level22::WashEnding() {
    co_await engine::WaitSeconds(1.5f);
    HideBubble(waiterBoyBubble);
    ShowLine(miaChatBubble2, Line::Alternative);
    SetOffset(miaChatBubble2, {0.1f, 4.075f, 0.2f});
    ShowBubble(miaChatBubble2, 0);
    co_await engine::WaitSeconds(1.5f);
    HideBubble(miaChatBubble2);
    GameLoop::LevelEnd();
}

void Level22::Escape() {
    Hide(chat3);
    // The reverse of CrossfadeToCafe at twice the speed: as1 comes back while as2 fades out.
    if (as1) engine::Tweens::Fade(*as1, 1, 0.5f);
    if (as2) engine::Tweens::Fade(*as2, 0, 0.5f);
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            HideBubble(waiterBoyBubble);
                            SetActive(policeMan, true);
                            SetActive(escapeCam, true);
                            if (maGirl && maGirl->animator) {
                                // Takes away layer 1 and puts the base layer in the movement
                                // state, so that she runs instead of staying in the sitting pose.
                                // This and the placing come before Walk, all under the black
                                // screen.
                                maGirl->animator->SetLayerWeight(1, 0);
                                maGirl->animator->Play("Movement", 0);
                            }
                            LevelKit::PlaceAt(maGirl, escapePoint);
                            Walk(maGirl, escapeTarget, engine::Action(this, [this] { OnCaught(); }), 0.7f);
                        }));
}

void Level22::OnCaught() {
    HeadLookOff(maGirl);
    // policeMan is held as a plain object, so his Human is looked up here; without one she is
    // still caught and the stage still fails.
    if (auto* police = policeMan ? policeMan->GetComponent<Human>() : nullptr; police && maGirl)
        police->SayNo(&maGirl->transform());
    ShowBubble(policeChatBubble, 0.5f);
    if (maGirl) maGirl->Cry();
    StageUI::FailStage();
    // The stage has failed already; the delay only leaves time to see the scene. Fail is given by
    // name as a string and is listed in METHODS, so a rename has to change both.
    Invoke("Fail", kFailDelay);
}

void Level22::Fail() { GameLoop::LevelFail(); }

// level, stage, stageCount and whereIsSheText are the fields left out of OPTIONAL. The references
// are listed there, in line with the null tests before their direct use above.
REFLECT(Level22,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, maBoy, scaryChar, waiterChar, policeMan, maGirlWaitTarget,
               maGirlDontWaitTarget, maBoyMeetTarget, maGirlGoInside, maBoyGoInside, boyLeaveTarget, waiterCharTarget,
               washPoint, waiterComeFrom, waiterComeTo, escapePoint, escapeTarget, chair, girlChair, table, flower,
               maGirlBubble, maBoyBubble, miaChatBubble2, boySorryBubble, waiterBoyBubble, policeChatBubble,
               whereIsSheText, chat1, chat2, chat3, leaveCam, meetCam, scaryCharCam, scaryCharCam2, coffeeTalkCam,
               coffeeTalkCam2, washCam, escapeCam, as1, as2),
        OPTIONAL(canvasFade, maGirl, maBoy, scaryChar, waiterChar, policeMan, maGirlWaitTarget, maGirlDontWaitTarget,
                 maBoyMeetTarget, maGirlGoInside, maBoyGoInside, boyLeaveTarget, waiterCharTarget, washPoint,
                 waiterComeFrom, waiterComeTo, escapePoint, escapeTarget, chair, girlChair, table, flower,
                 maGirlBubble, maBoyBubble, miaChatBubble2, boySorryBubble, waiterBoyBubble, policeChatBubble, chat1,
                 chat2, chat3, leaveCam, meetCam, scaryCharCam, scaryCharCam2, coffeeTalkCam, coffeeTalkCam2, washCam,
                 escapeCam, as1, as2),
        METHODS(DontWait, GiveChance, SlapOrSth, GentlySayNo, WashDishes, Escape, Fail, ShowCoffeeTalk,
                CoffeeTalk1Positions, CoffeeTalk2Positions, WaiterPart, WaiterPart2))
