/*
 * Plays the talk with the tribe in three stages and then the walk away, as routines joined by chat
 * answers. Opening leads to chat1, Offer to chat2, and Convince fades over to Part3, which a
 * rewind enters straight from Awake. From there the plot hangs on walking: the tribesman's arrival
 * opens chat3, and after the truth the heroine's arrival brings the failure. The lie is timed by
 * waits alone and ends the level. The tribesman's bubble is shared by all stages, so its text is
 * replaced before it is shown.
 */
#include "game/levels/series2/Level34.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/levels/LevelKit.h"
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

engine::Transform* TransformOf(const engine::Ref<Human>& who) { return who ? &who->transform() : nullptr; }

// Does nothing unless both are set, so a person without a mark starts from where they stand.
void PlaceAt(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& mark) {
    if (!who || !mark) return;
    who->transform().SetPosition(mark->position());
    who->transform().SetRotation(mark->rotation());
}

void SetCollider(const engine::Ref<Human>& who, bool on) {
    if (!who) return;
    if (auto* collider = who->gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

void MakeKinematic(const engine::Ref<Human>& who) {
    if (!who) return;
    if (auto* body = who->gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void FallAsleep(const engine::Ref<Human>& who) {
    if (who && who->animator) who->animator->CrossFade("Sleeping Idle", 0.04f, 0, 0);
}

}  // namespace

void Level34::Awake() {
    // Kept in a member so that Start, which runs later, takes the same branch.
    rewound_ = *GameLoop::Rewind;
    if (!rewound_) return;
    Part3();
    StartRoutine(SkipTwoStages());
}

engine::Routine Level34::SkipTwoStages() {
    co_await engine::EndOfFrame();
    // Two ends for the two stages a rewind passes over, those which Offer and Convince close in
    // ordinary play. The wait puts them after SetStageUI in Start.
    StageUI::EndStage(false, false);
    StageUI::EndStage(false, false);
}

void Level34::Start() {
    // The tears and the opening belong to the first part only; Part3 is already under way from
    // Awake.
    if (rewound_) {
        SetStageUI();
        return;
    }
    LevelBase::Start();
    if (myGirl) myGirl->CryEffects();
    if (myBoy) myBoy->Cry();
    StartRoutine(Opening());
}

void Level34::TribesmanSays(const std::string& text) {
    if (!indianBubble) return;
    // The text goes in before the bubble is shown, so the former line does not flash up.
    if (auto* chat = indianBubble->gameObject().GetComponent<ChatBubble>()) chat->SetText(text);
    ShowBubble(indianBubble, 0);
}

engine::Routine Level34::Opening() {
    co_await engine::WaitSeconds(1);
    SetActive(cam2, true);
    co_await engine::WaitSeconds(1.5f);
    if (indianHuman) {
        // Switched on before he is told to walk, as the scene may keep him inactive until now;
        // Part3 does the same because a rewind skips this routine.
        indianHuman->gameObject().SetActive(true);
        if (indianTarget) indianHuman->MoveTo(indianTarget.Get(), 0.5f);
    }
    LevelKit::LookAtTo(indianHuman, myGirl);
    LevelKit::LookAtTo(myGirl, indianHuman);
    co_await engine::WaitSeconds(1);
    SetActive(indianCam, true);
    co_await engine::WaitSeconds(2);
    SetActive(indianZoomCam, true);
    ShowBubble(indianBubble, 0);
    if (indianHuman) indianHuman->TalkTo(TransformOf(myGirl));
    Show(chat1, 2);
    co_await engine::WaitSeconds(2.5f);
    HideBubble(indianBubble);
    SetActive(indianZoomCam, false);
    if (indianHuman) indianHuman->StopRunningAnims();
}

// ---- the first two stages ----

void Level34::TreatThem() { StartRoutine(Treat()); }

// The wrong offer: the level fails 5 s after the click (2 + 2 + 1), and no stage is passed on the
// way.
engine::Routine Level34::Treat() {
    Hide(chat1);
    LevelKit::ShowLine(miaBubble, LevelKit::Line::Alternative);
    ShowBubble(miaBubble, 0);
    SetActive(girlCam, true);
    co_await engine::WaitSeconds(2);
    if (indianHuman) indianHuman->YellTo(TransformOf(myGirl));
    TribesmanSays(noTribeText);
    SetActive(indianZoomCam, true);
    SetActive(girlCam, false);
    co_await engine::WaitSeconds(2);
    SetActive(indianZoomCam, false);
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level34::OfferTravel() { StartRoutine(Offer()); }

engine::Routine Level34::Offer() {
    // The stage is closed at the click but the next one opens only 2.5 s later, once the heroine
    // has had her say.
    StageUI::EndStage(true, true);
    Hide(chat1);
    ShowBubble(miaBubble, 0);
    SetActive(girlCam, true);
    co_await engine::WaitSeconds(2.5f);
    StageUI::BeginStage(false);
    if (indianHuman) indianHuman->TalkTo(TransformOf(myGirl));
    TribesmanSays(whatBetterText);
    SetActive(indianZoomCam, true);
    SetActive(girlCam, false);
    co_await engine::WaitSeconds(2);
    SetActive(indianZoomCam, false);
    Show(chat2, 0);
    HideBubble(miaBubble);
}

// Both answers pass the second stage; only the tribesman's first reply differs, and letGoText
// follows either way.
void Level34::ConvinceIndians1() { StartRoutine(Convince(reallyText)); }
void Level34::ConvinceIndians2() { StartRoutine(Convince(notCharmingText)); }

// The reply is a copy, since it is used after a wait, when the calling method has long returned.
engine::Routine Level34::Convince(std::string reply) {
    StageUI::EndStage(true, true);
    Hide(chat2);
    HideBubble(indianBubble);
    co_await engine::WaitSeconds(1);
    StageUI::BeginStage(false);
    if (indianHuman) indianHuman->TalkTo(TransformOf(myGirl));
    TribesmanSays(reply);
    SetActive(indianZoomCam, true);
    co_await engine::WaitSeconds(2);
    HideBubble(indianBubble);
    co_await engine::WaitSeconds(0.25f);
    TribesmanSays(letGoText);
    if (myBoy) myBoy->StopRunningAnims();
    co_await engine::WaitSeconds(2);
    HideBubble(indianBubble);
    LevelKit::BlackThen(canvasFade, 0.5f, engine::Action(this, [this] {
                            if (canvasFade) canvasFade->FadeToClear();
                            Part3();
                        }));
}

// ---- the third part: the walk away ----

void Level34::Part3() {
    // Reached from Convince or straight from Awake, so it relies on nothing the earlier stages
    // did: it sets the cameras, places, animations and colliders itself.
    SetActive(p3cam, true);
    // The second camera comes on at the end of the frame rather than together with p3cam, so that
    // p3cam is the active one first.
    StartRoutine(LateCamera());
    // The loop holds pointers to the members themselves, so comparing addresses tells the two
    // apart, even if one is empty.
    for (const engine::Ref<Human>* who : {&myGirl, &myBoy}) {
        if (!*who) continue;
        if (who == &myBoy)
            if (auto* ik = myBoy->gameObject().GetComponent<HandIKTarget>()) ik->SetEnabled(false);
        PlaceAt(*who, who == &myGirl ? miaBegin : boyBegin);
        (*who)->StopRunningAnims();
        // Started outright instead of blended, because the person has just jumped to a new place
        // and the old pose should not linger.
        if ((*who)->animator) (*who)->animator->Play("Movement");
    }
    PlaceAt(indianHuman, indianBegin1);
    PlaceAt(indian1, indianBegin2);
    PlaceAt(indian2, indianBegin3);
    // Colliders are turned on once all five have been placed, before the walks begin.
    for (const engine::Ref<Human>* who : {&myGirl, &myBoy, &indianHuman, &indian1, &indian2}) SetCollider(*who, true);
    if (myGirl && miaEnd) myGirl->MoveTo(miaEnd.Get(), 0.5f, false, 0, nullptr, 1);
    if (myBoy && boyEnd) myBoy->MoveTo(boyEnd.Get(), 0.5f, false, 0, nullptr, 1);
    if (indian1 && indianEnd2) indian1->MoveTo(indianEnd2.Get(), 0.5f, false, 0, nullptr, 1);
    if (indian2 && indianEnd3) indian2->MoveTo(indianEnd3.Get(), 0.5f, false, 0, nullptr, 1);
    if (indianHuman) {
        indianHuman->gameObject().SetActive(true);
        // The one walk here with an action on arrival. The question and chat3 depend on it, so
        // indianHuman and indianEnd1 must both be set for the third stage to go on.
        if (indianEnd1) indianHuman->MoveTo(indianEnd1.Get(), engine::Action(this, [this] { TribesmanAsks(); }));
    }
}

engine::Routine Level34::LateCamera() {
    co_await engine::EndOfFrame();
    SetActive(p3cam2, true);
}

void Level34::TribesmanAsks() {
    if (indianHuman) indianHuman->TalkTo(TransformOf(myGirl));
    if (indianBubble) {
        // The new scale and offset stay on the bubble, so they hold for the replies to the truth
        // and the lie as well.
        indianBubble->transform().localScale = glm::vec3(0.007f);
        if (auto* chat = indianBubble->gameObject().GetComponent<ChatBubble>()) {
            chat->SetText(whyDoWaitText);
            chat->SetOffset(glm::vec3(-0.15f, 5, 0));
        }
    }
    ShowBubble(indianBubble, 0);
    Show(chat3, 1);
}

void Level34::TellTruth() { StartRoutine(Truth()); }

engine::Routine Level34::Truth() {
    Hide(chat3);
    HideBubble(indianBubble);
    // Whoever arrives first, the level fails from the heroine's arrival.
    if (myGirl && girlEscapePoint)
        myGirl->MoveTo(girlEscapePoint.Get(), 1, false, 1.5f, engine::Action(this, [this] { StartRoutine(GirlShot()); }), 1);
    if (myBoy && boyEscapePoint)
        myBoy->MoveTo(boyEscapePoint.Get(), 1, false, 1.5f, engine::Action(this, [this] { StartRoutine(BoyFallsAsleep()); }), 1);
    co_await engine::WaitSeconds(0.25f);
    TribesmanSays(whatItBelongsText);
}

engine::Routine Level34::GirlShot() {
    if (myGirl) {
        // Root motion, physics and the collider are taken out first, so that nothing else moves
        // her while the tween brings her exactly onto the escape point.
        if (myGirl->animator) myGirl->animator->applyRootMotion = false;
        MakeKinematic(myGirl);
        SetCollider(myGirl, false);
        if (girlEscapePoint) engine::Tweens::Move(myGirl->transform(), girlEscapePoint->position(), 0.15f);
    }
    HideBubble(indianBubble);
    LevelKit::ShootDart(blowGun, LevelKit::BoneOf(myGirl, "RightShoulder"), 1);
    SetActive(shootCam, true);
    co_await engine::WaitSeconds(0.75f);
    if (blowGun)
        if (engine::Transform* part = blowGun->transform().GetChild(1)) part->gameObject().SetActive(false);
    co_await engine::WaitSeconds(0.25f);
    FallAsleep(myGirl);
    // Relative, so 0.2 is added to her present height: from a local y of 0.1 she ends at 0.3.
    if (myGirl) engine::Tweens::LocalMoveY(myGirl->transform(), 0.2f, 0.2f).SetRelative();
    co_await engine::WaitSeconds(1);
    // Comes 2 s after her arrival (0.75 + 0.25 + 1).
    StageUI::FailStage();
    GameLoop::LevelFail();
}

// Touches only the boy and leaves the stage and the level alone, so it can run beside GirlShot in
// either order.
engine::Routine Level34::BoyFallsAsleep() {
    co_await engine::WaitSeconds(0.5f);
    MakeKinematic(myBoy);
    SetCollider(myBoy, false);
    FallAsleep(myBoy);
}

void Level34::TellALie() { StartRoutine(Lie()); }

engine::Routine Level34::Lie() {
    StageUI::EndStage(true, true);
    Hide(chat3);
    HideBubble(indianBubble);
    // The same points as in Truth, but with no action on arrival: reaching them sets nothing off,
    // and the level's end comes from the waits, 3.95 s after the click.
    if (myGirl && girlEscapePoint) myGirl->MoveTo(girlEscapePoint.Get(), 0.5f, false, 1.5f, nullptr, 1);
    if (myBoy && boyEscapePoint) myBoy->MoveTo(boyEscapePoint.Get(), 0.5f, false, 1.5f, nullptr, 1);
    co_await engine::WaitSeconds(0.25f);
    TribesmanSays(noSuspText);
    co_await engine::WaitSeconds(2);
    HideBubble(indianBubble);
    if (p3cam2) {
        // Pitch and roll are taken from p3cam when it is set, else from p3cam2 itself. With p3cam
        // at (10, 40, 0), p3cam2 turns to (10, -30, 0).
        glm::vec3 e = p3cam ? p3cam->transform().localEulerAngles() : p3cam2->transform().localEulerAngles();
        e.y = -30;
        engine::Tweens::LocalRotate(p3cam2->transform(), e, 2);
        if (auto* vcam = p3cam2->GetComponent<VirtualCamera>()) vcam->SetFOV(90);
    }
    LevelKit::ShowLine(miaBubble, LevelKit::Line::Main);
    LevelKit::Say(miaBubble, naiveText);
    co_await engine::WaitSeconds(1.7f);
    GameLoop::LevelEnd();
}

REFLECT(Level34, BASE(LevelBase),
        FIELDS(myBoy, indianHuman, indian1, indian2, miaBubble, indianBubble, chat1, chat2, chat3, cam2, indianCam,
               indianZoomCam, girlCam, p3cam, p3cam2, shootCam, indianTarget, miaBegin, boyBegin, indianBegin1,
               indianBegin2, indianBegin3, miaEnd, boyEnd, indianEnd1, indianEnd2, indianEnd3, girlEscapePoint,
               boyEscapePoint, blowGun, noTribeText, whatBetterText, reallyText, letGoText, notCharmingText,
               whyDoWaitText, whatItBelongsText, noSuspText, naiveText),
        METHODS(TreatThem, OfferTravel, ConvinceIndians1, ConvinceIndians2, TellTruth, TellALie, Part3, SetNoTribeText,
                SetWhatBetterText, SetReallyText, SetLetGoText, SetNotCharmingText, SetWhyDoWaitText,
                SetWhatItBelongsText, SetNoSuspText, SetNaiveText))
