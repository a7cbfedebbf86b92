/*
 * Plays a two-stage scene in which coroutines and arrival callbacks hand over to one another.
 * Mia's arrival starts the intro, which ends at the first choice; stopping the wheel opens the
 * second stage, whose choice box comes back after a police visit. Cuts between parts go through
 * BlackThenClear, which runs their setup as the screen starts to clear. The climb leads into
 * Escape and then Parting, which ends the level. References are tested again after waits and
 * inside callbacks, because the objects may have gone in the meantime.
 */
#include "game/levels/series2/Level42.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/FerrisWheel.h"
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

using LevelKit::HeadLook;
using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::Say;
using LevelKit::SetActive;
using LevelKit::ShowBubble;
using LevelKit::TransformOf;

namespace {
// Switches the whole object, not just the text. Both callers do this before the bubble's next line
// is shown.
void SetBubbleObject(const engine::Ref<ChatBubble>& bubble, bool on) {
    if (bubble) bubble->gameObject().SetActive(on);
}

// Does nothing when the character or its animator is missing. Escape passes 0 while Mia waits on
// the wheel and -1 once she is due to come down.
void SetAnimSpeed(const engine::Ref<Human>& who, float speed) {
    if (engine::Animator* a = who ? who->GetAnimator() : nullptr) a->SetFloat("AnimSpeed", speed);
}
}  // namespace

void Level42::Start() {
    LevelBase::Start();
    ShowBubble(miaBubble, 1);
    // The rest of the intro hangs on Mia's walk: only the first bubble shows until she arrives.
    if (myGirl) myGirl->AddToReachEvent(engine::Action(this, [this] { StartRoutine(Part1Begin()); }));
}

// Asks for the fade back to clear and then runs the given action in the same callback. Steps that
// need time must therefore start their own routine from it, as the callers do. The action is moved
// into the callback because it is needed after this function has returned.
void Level42::BlackThenClear(float delay, engine::Action then) {
    LevelKit::BlackThen(canvasFade, delay, engine::Action(this, [this, then = std::move(then)] {
                            if (canvasFade) canvasFade->FadeToClear();
                            then();
                        }));
}

engine::Routine Level42::Part1Begin() {
    part1BeginEvent.Invoke();
    // Gives listeners of the event the rest of this frame to react before the fade is requested.
    co_await engine::EndOfFrame{};
    BlackThenClear(1, engine::Action(this, [this] { StartRoutine(FerrisPart()); }));
}

engine::Routine Level42::FerrisPart() {
    HideBubble(miaBubble);
    if (clown) {
        // His walk is stopped before he changes parent, so that it cannot carry him off the seat.
        // As a child of the slot he then moves along with it.
        clown->StopMoving();
        clown->transform().SetParent(ferrisClownSlot.Get());
        LevelKit::PlaceAt(TransformOf(clown), ferrisClownSlot);
        clown->Sit(true);
    }
    SetActive(clownFerrisCam, true);
    co_await engine::WaitSeconds(2);
    SetActive(clownFerrisCam, false);
    SetActive(planCam, true);
    ShowBubble(otherBubble, 1);
    LevelKit::Show(chat1, 2);
}

// ---- the first choice ----

void Level42::StopTheFerrisWheel() {
    StageUI::EndStage(true, false);
    SetActive(planCam, false);
    HideBubble(otherBubble);
    Hide(chat1);
    LevelKit::HeadLookOff(myGirl);
    LevelKit::HeadLookOff(otherGirl);
    // These walks only fill the time until black. The callback stops both girls and places them on
    // the same two spots, so it does not matter how far they got.
    if (myGirl) myGirl->MoveTo(miaBegin.Get());
    if (otherGirl) otherGirl->MoveTo(lirraBegin.Get());
    BlackThenClear(1, engine::Action(this, [this] {
                       // Puts the wheel in a fixed pose, whenever the choice was made: with the
                       // default angle, (0, 0, 1) * -50 gives (0, 0, -50).
                       if (ferrisWheel) ferrisWheel->transform().SetLocalEulerAngles(glm::vec3(0, 0, 1) * ferrisWheelAngle);
                       SetActive(miaControlCam, true);
                       if (myGirl) myGirl->StopMoving();
                       if (otherGirl) otherGirl->StopMoving();
                       LevelKit::PlaceAt(TransformOf(myGirl), miaBegin);
                       LevelKit::PlaceAt(TransformOf(otherGirl), lirraBegin);
                       // Starts after she has been placed, so the walk to the controls begins at
                       // miaBegin. Her arrival, not a timer, triggers the button push and
                       // StoppingFerris.
                       if (myGirl)
                           myGirl->MoveTo(miaControlTarget.Get(), engine::Action(this, [this] {
                                              LevelKit::CrossFade(myGirl, "Button Pushing", 0.05f, -1);
                                              if (controlArm) controlArm->SetEnabled(true);
                                              StartRoutine(StoppingFerris());
                                          }));
                   }));
}

engine::Routine Level42::StoppingFerris() {
    co_await engine::WaitSeconds(2);
    if (ferrisWheel) ferrisWheel->Stop();
    SetActive(ferrisWheelStopCam, true);
    co_await engine::WaitSeconds(2.5f);
    StageUI::BeginStage(false);
    // Both girls are moved and turned to the clown before the cut to nowWhatCam, so that shot
    // opens with them in place.
    LevelKit::PlaceAt(TransformOf(myGirl), miaPos2);
    LevelKit::PlaceAt(TransformOf(otherGirl), lirraPos2);
    HeadLook(myGirl, clown);
    HeadLook(otherGirl, clown);
    SetActive(ferrisWheelStopCam, false);
    SetActive(nowWhatCam, true);
    Say(otherBubble, nowWhatText, 1);
    LevelKit::Show(chat2, 2);
}

void Level42::RideOnFerrisWheel() {
    // The stage is not ended here, unlike in StopTheFerrisWheel, because this choice leads to the
    // failure in RideFails.
    SetActive(planCam, false);
    HideBubble(otherBubble);
    Hide(chat1);
    LevelKit::HeadLookOff(myGirl);
    LevelKit::HeadLookOff(otherGirl);
    if (myGirl) myGirl->MoveTo(rideTarget.Get());
    BlackThenClear(1, engine::Action(this, [this] {
                       if (myGirl) {
                           myGirl->StopMoving();
                           myGirl->transform().SetParent(ferrisHumanSlot.Get());
                           LevelKit::PlaceAt(TransformOf(myGirl), ferrisHumanSlot);
                           myGirl->Sit(true);
                       }
                       SetActive(humanFerrisCam, true);
                       SetActive(rideFailCam, true);
                       StartRoutine(RideFails());
                   }));
}

// The failure is reported 2.5 + 3.5 = 6 seconds after Mia is seated, which leaves time for the
// friend's panic and her line.
engine::Routine Level42::RideFails() {
    co_await engine::WaitSeconds(2.5f);
    SetActive(rideFailCam, false);
    if (otherGirl) otherGirl->Panic(nullptr);
    Say(otherBubble, howDoYouCatchText, 0.5f);
    co_await engine::WaitSeconds(3.5f);
    LevelKit::FailHere();
}

// ---- the second choice ----

void Level42::CallTheCops() {
    // This choice can be made again and again, since PoliceVisit brings chat2 back. So no stage is
    // ended, and the officer may be found either switched off or still on his way back.
    HideBubble(otherBubble);
    Hide(chat2);
    HeadLook(myGirl, {});
    HeadLook(otherGirl, {});
    SetActive(mobilePhone, true);
    Say(miaBubble, helloWeFoundText, 3);
    LevelKit::CrossFade(myGirl, "Talking On Phone", 0.15f, 0, 0);
    if (police) {
        engine::Object& officer = police->gameObject();
        if (officer.activeSelf()) {
            // Still walking back: he turns round from his return spot.
            if (policeReturn) police->transform().SetPosition(policeReturn->position());
            // The walk back carries a callback that switches him off on arrival, so it is ended
            // before he is sent out again.
            police->StopMoving();
            police->MoveTo(policeTarget.Get());
        } else {
            officer.SetActive(true);
            // His own walk runs only at his first start; on later calls he is sent the same way.
            if (policeCalled_) police->MoveTo(policeTarget.Get());
        }
        // Set only after the branch above has read it. On the first call the flag is still false
        // there, so his own starting walk is not doubled by a second MoveTo.
        policeCalled_ = true;
    }
    BlackThenClear(5.5f, engine::Action(this, [this] {
                       // Nothing has hidden Mia's phone line so far. The 0.01 fade takes it down
                       // practically at once, before the officer speaks.
                       if (miaBubble)
                           if (auto* fade = miaBubble->gameObject().GetComponent<SimpleCanvasGroupFade>())
                               fade->SimpleFadeTo0(0.01f);
                       LevelKit::Play(myGirl, "Movement");
                       HeadLook(myGirl, police);
                       HeadLook(otherGirl, police);
                       SetBubbleObject(policeBubble, true);
                       StartRoutine(PoliceVisit());
                   }));
}

// The officer's line stays up from 1.5 to 1.5 + 3.5 = 5 seconds. The choice box then returns
// without waiting for him to get home, which is why CallTheCops can find him still active.
engine::Routine Level42::PoliceVisit() {
    co_await engine::WaitSeconds(1.5f);
    ShowBubble(policeBubble);
    co_await engine::WaitSeconds(3.5f);
    HideBubble(policeBubble);
    if (police)
        police->MoveTo(policeReturn.Get(), engine::Action(this, [this] {
                           // Once he is off, the next call takes the branch that switches him on,
                           // and policeCalled_ makes it send him walking.
                           if (police) police->gameObject().SetActive(false);
                       }));
    Say(otherBubble, nowWhatText, 1);
    if (chat2) {
        // CallTheCops hid this box, so its canvas group is faded back in besides playing the box's
        // own animation.
        if (auto* fade = chat2->gameObject().GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo1Fixed(2);
        chat2->ShowChatBoxWithAnim(2);
    }
}

void Level42::ClimbTheWheel() {
    // The stage is passed as soon as the choice is made; what follows is a cutscene. Escape starts
    // from Mia's arrival at climbTarget, so it keeps step with her however long the walk takes.
    StageUI::EndStage(true, false);
    HideBubble(otherBubble);
    Hide(chat2);
    LevelKit::HeadLookOff(myGirl);
    LevelKit::HeadLookOff(otherGirl);
    SetActive(climbCam, true);
    if (clown) clown->LowerBodySit();
    if (myGirl)
        myGirl->MoveTo(climbTarget.Get(), 0.7f, false, 0, engine::Action(this, [this] {
                           LevelKit::CrossFade(myGirl, "Climbing Up Wall", 0.05f, -1);
                           StartRoutine(Escape());
                       }));
}

engine::Routine Level42::Escape() {
    HeadLookAtTransform* clownLook = clown ? clown->GetComponent<HeadLookAtTransform>() : nullptr;
    // The pointer is needed again after two more waits, so it is held in a Ref and tested before
    // each use.
    engine::Ref<HeadLookAtTransform> look(clownLook);
    co_await engine::WaitSeconds(1);
    // Without a parent his local rotation is also his world rotation, so the LocalRotate further
    // down turns him to zero in world terms.
    if (clown) clown->transform().SetParent(nullptr);
    SetActive(climbCam, false);
    SetActive(clownEscapeCam, true);
    SetBubbleObject(clownBubble, true);
    co_await engine::WaitSeconds(1);
    SetAnimSpeed(myGirl, 0);
    if (look) look->SetEnabled(true);
    Say(clownBubble, soYouText);
    co_await engine::WaitSeconds(1.5f);
    // The typed null selects the Transform overload of LookAtTo.
    if (look) look->LookAtTo(static_cast<engine::Transform*>(nullptr));
    SetActive(clownPhone, true);
    LevelKit::CrossFade(clown, "Talking On Phone", 0.15f, -1);
    co_await engine::WaitSeconds(1.5f);
    if (clown) clown->ReturnToMovementState();
    SetActive(helicopter, true);
    co_await engine::WaitSeconds(0.5f);
    HideBubble(clownBubble);
    SetActive(helicopterCam, true);
    co_await engine::WaitSeconds(1.5f);
    if (clown) {
        clown->Sit(false);
        clown->LowerBodySitDisable(0.5f);
    }
    co_await engine::WaitSeconds(0.5f);
    if (clown) {
        clown->LookAt(jumpSpot.Get(), 0.25f);
        clown->StopMoving();
    }
    LevelKit::CrossFade(clown, "Jump Over", 0.05f, 0, 0.13f);
    co_await engine::WaitSeconds(0.75f);
    HeadLook(myGirl, clown);
    SetActive(endingCam, true);
    if (clown) {
        clown->ReturnToMovementState();
        engine::Transform& c = clown->transform();
        engine::Tweens::LocalRotate(c, glm::vec3(0), 0.25f).SetDelay(0.5f);
        // Only the height is forced. The x and z he has after the jump are kept, so (x, y, z)
        // becomes (x, 37.493, z).
        glm::vec3 p = c.position();
        c.SetPosition({p.x, kHelicopterHeight, p.z});
    }
    if (clownBubble) {
        clownBubble->SetOffset({-1.1f, 4.6f, 3.0f});
        clownBubble->transform().localScale = glm::vec3(0.005f);
    }
    Say(clownBubble, youllNeverNowText, 1);
    co_await engine::WaitSeconds(3.5f);
    HideBubble(clownBubble);
    // He becomes a child before the helicopter's tweens start, so it carries him away. His
    // LocalRotate is over by now, at 0.5 + 0.25 = 0.75 seconds of the 3.5 second wait, so the
    // change of parent does not disturb its local target.
    if (clown && helicopter) clown->transform().SetParent(&helicopter->transform());
    if (helicopter && helicopterEndPoint) {
        engine::Tweens::Move(helicopter->transform(), helicopterEndPoint->position(), 15);
        engine::Tweens::Rotate(helicopter->transform(), {0, 120, 0}, 1);
    }
    co_await engine::WaitSeconds(1);
    LevelKit::HeadLookOff(myGirl);
    SetAnimSpeed(myGirl, -1);
    SetActive(endingCam, false);
    SetActive(helicopterCam, false);
    SetActive(clownEscapeCam, false);
    HeadLook(otherGirl, myGirl);
    co_await engine::WaitSeconds(2);
    if (!myGirl) co_return;
    myGirl->ReturnToMovementState();
    // Mia is brought down to world height 0 first and walks only once that tween completes.
    // Parting starts together with the walk, not at its end.
    engine::Tweens::MoveY(myGirl->transform(), 0, 0.5f).OnComplete(engine::Action(this, [this] {
        if (myGirl) myGirl->MoveTo(miaPos2.Get(), 0.75f, false, 0, nullptr, 1, true);
        StartRoutine(Parting());
    }));
}

engine::Routine Level42::Parting() {
    co_await engine::WaitSeconds(1.8f);
    if (myGirl) {
        // Her walk gets 1.8 seconds and is then cut short, whether or not she has reached miaPos2.
        myGirl->StopMoving();
        myGirl->Panic(TransformOf(otherGirl));
    }
    if (miaBubble) miaBubble->transform().localScale = glm::vec3(0.005f);
    Say(miaBubble, heEscapeText);
    co_await engine::WaitSeconds(2);
    HideBubble(miaBubble);
    Say(otherBubble, nothingToDoText);
    co_await engine::WaitSeconds(2);
    if (otherGirl) otherGirl->MoveTo(lirraBegin.Get());
    HideBubble(otherBubble);
    Say(miaBubble, seeYouTomorrowText);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(miaBubble);
    GameLoop::LevelEnd();
}

// policeCalled_ is left out because CallTheCops keeps it while the level runs; the scene does not
// set it.
REFLECT(Level42, BASE(LevelBase),
        FIELDS(otherGirl, clown, police, miaBubble, otherBubble, clownBubble, policeBubble, chat1, chat2, clownFerrisCam,
               planCam, humanFerrisCam, rideFailCam, miaControlCam, ferrisWheelStopCam, nowWhatCam, climbCam,
               clownEscapeCam, helicopterCam, endingCam, ferrisClownSlot, ferrisHumanSlot, rideTarget, miaBegin,
               lirraBegin, miaControlTarget, miaPos2, lirraPos2, climbTarget, jumpSpot, policeTarget, policeReturn,
               helicopterEndPoint, ferrisWheel, controlArm, mobilePhone, clownPhone, helicopter, part1BeginEvent,
               ferrisWheelAngle, nowWhatText, helloWeFoundText, soYouText, youllNeverNowText, heEscapeText,
               seeYouTomorrowText, nothingToDoText, howDoYouCatchText),
        METHODS(StopTheFerrisWheel, RideOnFerrisWheel, CallTheCops, ClimbTheWheel))
