/*
 * Plays the treasure scene as a chain of routines and callbacks, each step starting the next.
 * Opening puts up the first box; a wrong dig ends with that box shown again, while the right one
 * goes through DugUp, TreasureFound and ClownTakesIt to the second box. Both answers there meet in
 * ClownAboard, which leads through a fade to LastScene and the end of the level. The links are
 * move callbacks, fade callbacks and one call by name, so a step whose character or target is
 * empty can stop everything behind it. Speech goes through two shared bubbles whose text is
 * swapped as the scene moves on.
 */
#include "game/levels/series2/Level35.h"

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/HeadLookAtTransform.h"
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

using LevelKit::Hide;
using LevelKit::HideBubble;
using LevelKit::SetActive;
using LevelKit::Show;
using LevelKit::ShowBubble;

namespace {

// Finds the component that follows a transform, which is separate from the HeadLookAt used by
// LookAtAnimator. The result is null for an empty ref or a character without the component, so
// callers test it.
HeadLookAtTransform* LookOf(const engine::Ref<Human>& who) {
    return who ? who->gameObject().GetComponent<HeadLookAtTransform>() : nullptr;
}

// The head look-at on, turned to `at`.
void LookAtAnimator(const engine::Ref<Human>& who, engine::Animator* at) {
    if (!who) return;
    auto* look = who->gameObject().GetComponent<HeadLookAt>();
    if (!look) return;
    // The component's enabled state and its own isActive flag are separate switches, and both are
    // set here.
    look->SetEnabled(true);
    look->isActive = true;
    // A null animator leaves the previous look target in place, although the look-at itself has
    // been turned on.
    if (at) look->LookAtTo(at);
}

void EnableTween(engine::Transform* t) {
    if (!t) return;
    if (auto* tween = t->gameObject().GetComponent<SimpleTween>()) tween->SetEnabled(true);
}

// Children are picked by position, so the order of the children under the boats in the scene
// matters to the callers.
void SetChildActive(const engine::Ref<engine::Transform>& parent, int index, bool on) {
    if (!parent) return;
    if (engine::Transform* child = parent->GetChild(index)) child->gameObject().SetActive(on);
}

}  // namespace

void Level35::Start() {
    LevelBase::Start();
    StartRoutine(Opening());
}

// Changes the words only and does not show the bubble. DugUp relies on this to replace the text of
// a bubble that is already up.
void Level35::Text(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text) {
    if (!bubble) return;
    if (auto* chat = bubble->gameObject().GetComponent<ChatBubble>()) chat->SetText(text);
}

engine::Routine Level35::Opening() {
    co_await engine::WaitSeconds(1);
    Text(boyBubble, whereDigText);
    ShowBubble(boyBubble, 0);
    co_await engine::WaitSeconds(2);
    Show(chat1, 0.5f);
    SetActive(mapCam, true);
    // The box starts its half-second fade before these one-second tweens begin, so it can be
    // answered while the map is still moving.
    if (treasureMap) {
        engine::Tweens::LocalMove(*treasureMap, glm::vec3(0.009f, 0.515f, 0.817f), 1);
        engine::Tweens::LocalRotate(*treasureMap, glm::vec3(0.004002491f, 90, 329.53f), 1);
    }
}

// ---- the dig ----

void Level35::LeaveTheMap() {
    // Shared by both dig answers. The heroine's bubble is hidden too because, after a wrong dig,
    // it still carries the text set by WrongSpot.
    Hide(chat1);
    HideBubble(boyBubble);
    HideBubble(miaBubble);
    SetActive(mapCam, false);
    SetActive(followCam, true);
}

void Level35::DigCorrect() {
    // The first stage is passed as soon as the answer is given, and DugUp begins the next one.
    // DigWrong does neither, so a wrong spot leaves the current stage open.
    StageUI::EndStage(true, false);
    LeaveTheMap();
    // Only the heroine's move carries a callback, so the story continues from her walk and the
    // boy's move is just company.
    if (myGirl && digCorrectTargetMia)
        myGirl->MoveTo(digCorrectTargetMia.Get(), 0.6f, false, 0, engine::Action(this, [this] { DugUp(); }), 1);
    if (myBoy && digCorrectTargetBoy) myBoy->MoveTo(digCorrectTargetBoy.Get(), 0.6f, false, 0.05f, nullptr, 1);
}

void Level35::DugUp() {
    StageUI::BeginStage(false);
    Text(miaBubble, letsDigText);
    ShowBubble(miaBubble, 0);
    // The cameras, treasure and map are swapped inside the fade callback rather than at once, and
    // the callback itself starts the fade back to clear.
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            SetActive(treasureCam, true);
                            SetActive(treasure, true);
                            if (treasureFX) {
                                treasureFX->startDelay = 0.2f;
                                treasureFX->Play();
                            }
                            if (treasureMap) treasureMap->gameObject().SetActive(false);
                            if (myGirl)
                                if (auto* ik = myGirl->gameObject().GetComponent<HandIKTarget>()) ik->SetEnabled(false);
                            // Looping over pointers visits both refs without copying them, and
                            // LookOf copes with an empty one.
                            for (const engine::Ref<Human>* who : {&myGirl, &myBoy})
                                if (auto* look = LookOf(*who); look && treasure) look->LookAtTo(&treasure->transform());
                            Text(miaBubble, foundText);
                            // The name must match the method listed under METHODS below, so
                            // renaming TreasureFound means changing this string as well.
                            Invoke("TreasureFound", 1.5f);
                        }));
}

void Level35::DigWrong() {
    LeaveTheMap();
    if (myGirl && digWrongTargetMia)
        myGirl->MoveTo(digWrongTargetMia.Get(), 0.6f, false, 0, engine::Action(this, [this] { WrongSpot(); }), 1);
    if (myBoy && digWrongTargetBoy) myBoy->MoveTo(digWrongTargetBoy.Get(), 0.6f, false, 0.05f, nullptr, 1);
}

void Level35::WrongSpot() {
    if (auto* look = LookOf(myGirl); look && treasureMap) look->LookAtTo(treasureMap.Get());
    Text(miaBubble, itsNotHereText);
    ShowBubble(miaBubble, 1);
    // The box went out with its own fade; bring it back before its options fade in again.
    if (chat1)
        if (auto* fade = chat1->gameObject().GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo1Fixed(2);
    Show(chat1, 2);
}

// ---- the clown ----

void Level35::TreasureFound() {
    SetActive(treasureCam, false);
    // Without a clown the scene goes no further, since ClownTakesIt is started only from his move
    // callback.
    if (!clown) return;
    clown->gameObject().SetActive(true);
    if (clownGetTreasureTarget)
        clown->MoveTo(clownGetTreasureTarget.Get(), 1, false, 0, engine::Action(this, [this] {
                          // His movement and running animations are stopped before the pickup is
                          // blended in, and ClownTakesIt then waits a second before the treasure
                          // leaves the ground.
                          clown->StopMoving();
                          clown->StopRunningAnims();
                          if (clown->animator) clown->animator->CrossFade("Picking Up", 0.05f);
                          StartRoutine(ClownTakesIt());
                      }),
                      1);
}

// Waits of 1, 1 and 2 seconds put the second box up 4 seconds after the routine starts.
engine::Routine Level35::ClownTakesIt() {
    co_await engine::WaitSeconds(1);
    // The transform look-at is turned off here because HeadLookAt takes over on the same two
    // characters a second later, aimed at the clown.
    for (const engine::Ref<Human>* who : {&myGirl, &myBoy})
        if (auto* look = LookOf(*who)) look->SetEnabled(false);
    if (treasure && clown) {
        engine::Transform* hand = clown->animator ? clown->animator->GetBoneTransform(engine::HumanBodyBones::RightHand) : nullptr;
        engine::Transform& t = treasure->transform();
        // The right hand bone is preferred and the clown's own transform is the fallback.
        // Parenting comes before the tweens because their end values are local to the new parent.
        t.SetParent(hand ? hand : &clown->transform(), true);
        engine::Tweens::LocalMove(t, glm::vec3(-0.355f, 1.459f, -0.359f), 0.2f);
        engine::Tweens::LocalRotate(t, glm::vec3(15.343585f, 240.27676f, 175.58865f), 0.2f);
    }
    if (clown && clownEscapeTarget) clown->MoveTo(clownEscapeTarget.Get(), 1, false, 0, nullptr, 1);
    if (myGirl) myGirl->Panic(nullptr);
    if (myBoy) myBoy->Panic(clownEscapeTarget.Get());
    HideBubble(miaBubble);
    co_await engine::WaitSeconds(1);
    if (myGirl) myGirl->ReturnToMovementState();
    engine::Animator* clownAnimator = clown ? clown->animator.Get() : nullptr;
    LookAtAnimator(myGirl, clownAnimator);
    if (myGirl && clown) myGirl->TalkTo(&clown->transform());
    LookAtAnimator(myBoy, clownAnimator);
    Text(miaBubble, whatHeStealText);
    ShowBubble(miaBubble, 0.5f);
    co_await engine::WaitSeconds(2);
    HideBubble(miaBubble, 0.5f);
    Show(chat2, 0);
}

void Level35::ChaseHim() {
    StageUI::EndStage(true, false);
    Hide(chat2);
    if (myGirl && clownEscapeTarget) myGirl->MoveTo(clownEscapeTarget.Get(), 1, false, 0, nullptr, 1);
    SetActive(chaseCamera, true);
    // The clown's move, not the heroine's or the boy's, leads on to ClownAboard. The flag tells it
    // which answer was chosen.
    if (clown && clownBoat) clown->MoveTo(clownBoat.Get(), 0.9f, false, 0, engine::Action(this, [this] { ClownAboard(true); }), 1);
    if (myBoy && boyChaseTarget) myBoy->MoveTo(boyChaseTarget.Get(), 0.9f, false, 0.5f, nullptr, 1);
}

void Level35::ThrowSomething() {
    StageUI::EndStage(true, false);
    Hide(chat2);
    // This only starts the gesture; the flying rock is made in ThrowPaper, which is a separately
    // bound method.
    if (myGirl && myGirl->animator) myGirl->animator->CrossFade("Throw", 0.25f, 0, 0);
    SetActive(chaseCamera, true);
    if (clown && clownBoat) clown->MoveTo(clownBoat.Get(), 0.9f, false, 0, engine::Action(this, [this] { ClownAboard(false); }), 1);
}

void Level35::ThrowPaper() {
    SetActive(chaseCamera, true);
    if (!rock || !clown) return;
    // The follower takes a list of targets, so the clown goes in as its single entry.
    std::vector<engine::Ref<engine::Transform>> queue{engine::Ref<engine::Transform>(&clown->transform())};
    engine::Transform* parent = rock->transform().parent();
    // The template stays where it is and only the copy flies, so the method can run again.
    // Creating the copy under the same parent gives it the same surroundings before its world pose
    // is set.
    engine::Object* copy = engine::Instantiate(rock.Get(), parent);
    if (!copy) return;
    copy->transform().SetPosition(rock->transform().position());
    copy->transform().SetRotation(rock->transform().rotation());
    copy->SetActive(true);
    // A body is added only when the copy did not bring one from the template, which avoids a
    // second one.
    if (!copy->GetComponent<engine::Rigidbody>()) copy->AddComponent<engine::Rigidbody>();
    copy->transform().SetParent(nullptr, true);
    if (auto* follow = copy->GetComponent<QZGameBase::PhysicsBasedObjectFollow>())
        follow->SetTargetAndBegin(std::move(queue), 2, std::numeric_limits<float>::max(), false, nullptr);
}

// Replaces the running clown with figures already placed in the boat: he is hidden, children 1 and
// 2 are shown, and child 0 supplies the animator the heroine looks at. With chased set the view
// goes to clownLostCam; otherwise the heroine leaves her throw and the chase camera itself is
// moved.
void Level35::ClownAboard(bool chased) {
    if (clown) clown->gameObject().SetActive(false);
    SetChildActive(clownBoat, 1, true);
    SetChildActive(clownBoat, 2, true);
    EnableTween(clownBoat.Get());
    if (chased) SetActive(clownLostCam, true);
    engine::Transform* seat = clownBoat ? clownBoat->GetChild(0) : nullptr;
    LookAtAnimator(myGirl, seat ? seat->gameObject().GetComponent<engine::Animator>() : nullptr);
    Text(miaBubble, findAndMakeYouPay);
    ShowBubble(miaBubble, 1);
    if (!chased) {
        if (myGirl) myGirl->ReturnToMovementState();
        if (chaseCamera) engine::Tweens::LocalMove(chaseCamera->transform(), glm::vec3(-25.53f, 6.42f, 2.05f), 2);
    }
    LevelKit::BlackThen(canvasFade, 4.5f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            LevelLastScene();
                        }));
}

// A plain void wrapper, so that the last scene can be listed under METHODS and started by name as
// well as from ClownAboard.
void Level35::LevelLastScene() { StartRoutine(LastScene()); }

engine::Routine Level35::LastScene() {
    SetActive(endCam, true);
    SetChildActive(endBoat, 1, true);
    if (endBoat) {
        engine::Transform* boat = endBoat.Get();
        engine::Tweens::Move(*boat, glm::vec3(-13.3f, -0.53f, 47.25f), 0.7f);
        // The move takes 0.7 seconds and the turn 1, so the boat's own tween is enabled only after
        // both have finished and does not pull against them. That leaves about 2 of the 3 seconds
        // below for it to play.
        engine::Tweens::Rotate(*boat, glm::vec3(0, -57, 0), 1).OnComplete(engine::Action(this, [this] { EnableTween(endBoat.Get()); }));
    }
    co_await engine::WaitSeconds(3);
    GameLoop::LevelEnd();
}

REFLECT(Level35, BASE(LevelBase),
        FIELDS(myBoy, clown, miaBubble, boyBubble, chat1, chat2, mapCam, followCam, treasureCam, chaseCamera,
               clownLostCam, endCam, treasureMap, treasure, treasureFX, rock, clownBoat, endBoat, digCorrectTargetMia,
               digCorrectTargetBoy, digWrongTargetMia, digWrongTargetBoy, clownGetTreasureTarget, clownEscapeTarget,
               boyChaseTarget, whereDigText, letsDigText, foundText, itsNotHereText, whatHeStealText, findAndMakeYouPay),
        OPTIONAL(treasureFX),
        METHODS(DigCorrect, DigWrong, ChaseHim, ThrowSomething, TreasureFound, ThrowPaper, LevelLastScene,
                SetWhereDigText, SetLetsDigText, SetFoundText, SetItsNotHereText, SetWhatHeStealText,
                SetFindAndMakeYouPay))
