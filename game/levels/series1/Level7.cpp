/*
 * Offers two ways to invite people: the poster ends in a fail, the flyers in a win. The flyer walk
 * is a chain of arrival callbacks and delayed calls by name. With PartyInviteAlternative it is
 * replaced by a queue of three people judged by swipes, which runs as a loop: ListenForSwipe opens
 * the input, InputDecided closes it and starts React, and StepUpToFront opens it again when the
 * next person arrives. index counts the decisions, and the third one leads to LevelEnd.
 */
#include "game/levels/series1/Level7.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/EventName.h"
#include "framework/MultiTouchHandler.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"
#include "services/Core/LocalizedTextSetter.h"

using QZGameBase::EventName;
using QZGameBase::TouchType;

namespace {
const glm::vec3 kQueueStand{0.42f, 0, -36};
constexpr float kSlideSeconds = 0.2f;

HeadLookAt* HeadOf(Human* h) { return h ? h->gameObject().GetComponent<HeadLookAt>() : nullptr; }
}  // namespace

void Level7::Start() { StartRoutine(Opening()); }

void Level7::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

engine::Routine Level7::Opening() {
    SetStageUI();
    StageUI::BeginStage(true);
    co_await engine::EndOfFrame();
    // Without the alternative the button keeps the label set in the scene and nothing more is
    // needed.
    if (!*RemoteConfig::PartyInviteAlternative) co_return;
    // The setter is disabled before the new label is written, so that it does not replace it with
    // its own text.
    if (inviteBtnText)
        if (auto* setter = inviteBtnText->gameObject().GetComponent<Palvane::LocalizedTextSetter>()) setter->SetEnabled(false);
    co_await engine::EndOfFrame();
    // Several frames in a row, so no late localization pass puts the scene's label back.
    for (int i = 0; i < 6; ++i) {
        if (inviteBtnText) inviteBtnText->SetText(Core::Localization().GetString(kInviteKey));
        co_await engine::EndOfFrame();
    }
}

void Level7::ShowDialogSelection1(float delay) {
    LevelKit::SetActive(cam2, true);
    LevelKit::Show(chat1, delay);
}

// ---- the poster ----

void Level7::HangPosterToWallBegin() {
    // The choice closes first, so the other option cannot be picked during the walk.
    LevelKit::Hide(chat1);
    if (maGirl && target_fail)
        maGirl->MoveTo(target_fail.Get(), 0.5f, false, 0, engine::Action(this, [this] {
                           if (maGirl) maGirl->Pick();
                           StartRoutine(PosterOnWall());
                       }));
    LevelKit::SetActive(failCam, true);
}

// Measured from her reaching the wall: the poster appears at 0.4 s, its animator starts at 1.15 s
// and the fail comes at 2.15 s. Her step to target_fail2 is ordered with the poster but delayed by
// 0.25 s.
engine::Routine Level7::PosterOnWall() {
    co_await engine::WaitSeconds(0.4f);
    LevelKit::SetActive(poster, true);
    if (maGirl && target_fail2) maGirl->MoveTo(target_fail2.Get(), 0.5f, false, 0.25f);
    co_await engine::WaitSeconds(0.75f);
    if (poster)
        if (auto* anim = poster->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    co_await engine::WaitSeconds(1);
    LevelKit::FailHere();
}

// ---- the flyers ----

void Level7::HandoutFlyersBegin() {
    // Closed before the branch, so the flyer walk and the queue both count as a finished stage.
    StageUI::EndStage(true, false);
    LevelKit::Hide(chat1);
    if (*RemoteConfig::PartyInviteAlternative) {
        AlternativePartyInvite();
        return;
    }
    if (maGirl && target2)
        maGirl->MoveTo(target2.Get(), 0.5f, false, 0, engine::Action(this, [this] {
                           if (maGirl) maGirl->HandGesture(nullptr);
                           if (human1 && maGirl) human1->Thankful(&maGirl->transform());
                           Invoke("HandoutFlyersPart3", 1);
                       }));
    // The scale is read before it is zeroed, as the tween needs it as its end value. Zeroing it
    // before SetActive keeps the flyers from flashing up at full size.
    if (flyers) {
        engine::Transform& t = flyers->transform();
        flyersScale_ = t.localScale;
        t.localScale = glm::vec3(0);
        flyers->SetActive(true);
        engine::Tweens::Scale(t, flyersScale_, 0.25f);
    }
    if (maGirl)
        if (auto* hand = maGirl->gameObject().GetComponent<HandIKTarget>()) hand->SetWeight(1);
}

// Reached through Invoke by its name, 1 s after the first flyer is handed over. A rename has to
// change that string and the METHODS entry as well; the same goes for HandoutFlyersPart5.
void Level7::HandoutFlyersPart3() {
    LevelKit::SetActive(cam2, false);
    if (maGirl && target3)
        maGirl->MoveTo(target3.Get(), 0.5f, false, 0, engine::Action(this, [this] {
                           if (maGirl) maGirl->HandGesture(nullptr);
                           if (human2 && maGirl) human2->Thankful(&maGirl->transform());
                           Invoke("HandoutFlyersPart5", 1);
                       }));
}

void Level7::HandoutFlyersPart5() {
    if (maGirl && target4) maGirl->MoveTo(target4.Get(), 0.5f);
    // The flyers start to shrink at 0.7 s and are gone at 0.95 s, just ahead of the 1 s given for
    // the black below.
    StartRoutine(PutFlyersAway());
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 1);
}

engine::Routine Level7::PutFlyersAway() {
    co_await engine::WaitSeconds(0.7f);
    if (flyers) engine::Tweens::Scale(flyers->transform(), 0.0f, 0.25f);
    if (maGirl)
        if (auto* hand = maGirl->gameObject().GetComponent<HandIKTarget>()) hand->SetWeight(0);
}

// ---- the invitation queue ----

void Level7::AlternativePartyInvite() {
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] { OpenQueue(); }));
}

// Called once the screen is black, so the jumps of people and camera are not seen. The fade to
// clear therefore has to stay the last step.
void Level7::OpenQueue() {
    for (const auto& o : hideObjects) LevelKit::SetActive(o, false);
    if (maGirl) maGirl->transform().SetPosition(kQueueStand);
    // Set once for the whole queue. FadeSwipeControls changes just the alpha and interactable
    // between decisions.
    if (extraUIGroup) extraUIGroup->blocksRaycasts = true;
    FadeSwipeControls(1);
    LevelKit::SetActive(inviteCam, true);
    // Just the person at the front looks at her. The others get their turn in StepUpToFront.
    if (HeadLookAt* head = HeadOf(human1.Get()); head && maGirl) head->LookAtTo(maGirl->animator.Get());
    if (human1) LevelKit::Place(&human1->transform(), human1target.Get());
    if (human2) LevelKit::Place(&human2->transform(), human2target.Get());
    if (human3) LevelKit::Place(&human3->transform(), human3target.Get());
    ListenForSwipe(true);
    if (canvasFade) canvasFade->FadeToClear();
}

// Calls must alternate between on and off: OpenQueue and StepUpToFront add the listener, and
// InputDecided removes it. Adding and removing have to name the same handler.
void Level7::ListenForSwipe(bool on) {
    if (on) AddEvent(EventName::PlayerInputDecided, BUS_LISTENER(InputDecided));
    else RemoveEvent(EventName::PlayerInputDecided, BUS_LISTENER(InputDecided));
}

void Level7::FadeSwipeControls(float alpha) {
    if (!extraUIGroup) return;
    // Flips at once while the alpha takes kUiFadeSeconds, so the buttons stop responding before
    // they have faded out.
    extraUIGroup->interactable = alpha > 0;
    engine::Tweens::Fade(*extraUIGroup, alpha, kUiFadeSeconds);
}

// The buttons raise the same event that InputDecided listens to, so they share its rules: a press
// while the listener is off decides nothing here.
void Level7::SwipeRight() { InvokeEvent(EventName::PlayerInputDecided, engine::Boxed(static_cast<int>(TouchType::SwipeRight))); }

void Level7::SwipeLeft() { InvokeEvent(EventName::PlayerInputDecided, engine::Boxed(static_cast<int>(TouchType::SwipeLeft))); }

void Level7::InputDecided(const engine::Boxed& payload) {
    // FalseInput is the fallback value, and the next line drops it with every other touch that is
    // not a left or right swipe. Those leave the listener on, so the decision stays open.
    const auto touch = static_cast<TouchType>(payload.AsInt(static_cast<int>(TouchType::FalseInput)));
    if (touch != TouchType::SwipeRight && touch != TouchType::SwipeLeft) return;
    // Removed before the reaction starts, so one person cannot be judged twice by a quick second
    // swipe.
    ListenForSwipe(false);
    // React gets its own copy of the number, which has to hold across its waits while index moves
    // on. The first swipe runs as decision 0 and leaves index at 1.
    StartRoutine(React(index, touch == TouchType::SwipeRight));
    ++index;
}

engine::Routine Level7::React(int decision, bool invited) {
    FadeSwipeControls(0);
    // The queue is not in the order of the names: human1 is judged first, then human3, then
    // human2. The moves further down rely on this order.
    Human* person = decision == 0 ? human1.Get() : decision == 1 ? human3.Get() : human2.Get();
    if (person) {
        if (!invited) person->Cry();
        else if (decision == 0) person->Happy();
        else if (decision == 1) person->Excited();
        else {
            person->HappyFace(100);
            if (person->animator) person->animator->CrossFade("Thinking", 0.05f);
        }
    }
    // Gives the reaction time to play before the person is sent off.
    co_await engine::WaitSeconds(kSendOffDelay);
    if (person) {
        engine::Transform* exit = invited ? rightMovePos.Get() : leftMovePos.Get();
        if (exit) person->MoveTo(exit, 0.5f);
        if (HeadLookAt* head = HeadOf(person)) head->SetActive(false);
    }
    // After decision 0, human3 takes the front place and human2 takes the one human3 left. After
    // decision 1, human2 takes the front. After decision 2 nobody is left, so the level closes.
    // The next person sets off without waiting for the last one to be gone.
    if (decision == 0) {
        StepUpToFront(human3.Get(), human1target.Get());
        StepUp(human2.Get(), human3target.Get());
    } else if (decision == 1) {
        StepUpToFront(human2.Get(), human1target.Get());
    } else {
        LevelEnd();
    }
}

// The next person walks to the front; once there, the next decision opens.
void Level7::StepUpToFront(Human* person, engine::Transform* place) {
    // InputDecided has already removed the listener, so returning without opening it again would
    // leave the queue stuck with no way to swipe.
    if (!person || !place) {
        engine::Log::Warning("Level7: the queue has no next person or front place; the decision opens at once");
        ListenForSwipe(true);
        FadeSwipeControls(1);
        return;
    }
    // The callback runs when the walk ends, so it captures Refs and tests them again instead of
    // holding the raw pointers.
    engine::Ref<Human> who(person);
    engine::Ref<engine::Transform> at(place);
    person->MoveTo(place, engine::Action(this, [this, who, at] {
                       // Slides the person onto the exact place, wherever the walk stopped.
                       if (who && at) engine::Tweens::Move(who->transform(), at->position(), kSlideSeconds);
                       if (HeadLookAt* head = HeadOf(who.Get()); head && maGirl) head->LookAtTo(maGirl->animator.Get());
                       ListenForSwipe(true);
                       FadeSwipeControls(1);
                   }));
}

// Moves someone up within the queue. It does not open the input, since that belongs to the person
// reaching the front.
void Level7::StepUp(Human* person, engine::Transform* place) {
    if (!person || !place) return;
    engine::Ref<Human> who(person);
    engine::Ref<engine::Transform> at(place);
    person->MoveTo(place, engine::Action(this, [who, at] {
                       if (who && at) engine::Tweens::Move(who->transform(), at->position(), kSlideSeconds);
                   }));
}

void Level7::LevelEnd() {
    // React calls this and the scene can too, so the flag keeps Closing from running twice.
    if (closing_) return;
    closing_ = true;
    StartRoutine(Closing());
}

// The people and the queue camera go at 1 s, she walks off, and the level ends at 2.5 s without
// waiting for her to reach target4.
engine::Routine Level7::Closing() {
    co_await engine::WaitSeconds(1);
    for (Human* h : {human1.Get(), human2.Get(), human3.Get()})
        if (h) h->gameObject().SetActive(false);
    LevelKit::SetActive(inviteCam, false);
    if (maGirl && target4) maGirl->MoveTo(target4.Get(), 0.5f);
    co_await engine::WaitSeconds(1.5f);
    GameLoop::LevelEnd();
}

// METHODS includes the steps that Invoke calls by name as well as those bound in the scene, so an
// entry that looks unused in the code may still be needed.
REFLECT(Level7, BASE(QZGameBase::ScriptBase),
        FIELDS(level, stage, stageCount, canvasFade, chat1, inviteBtnText, extraUIGroup, maGirl, human1, human2, human3,
               cam2, failCam, inviteCam, target2, target3, target4, target_fail, target_fail2, human1target,
               human2target, human3target, rightMovePos, leftMovePos, flyers, poster, hideObjects),
        OPTIONAL(canvasFade, chat1, inviteBtnText, extraUIGroup, maGirl, human1, human2, human3, cam2, failCam,
                 inviteCam, target2, target3, target4, target_fail, target_fail2, human1target, human2target,
                 human3target, rightMovePos, leftMovePos, flyers, poster),
        METHODS(ShowDialogSelection1, HangPosterToWallBegin, HandoutFlyersBegin, HandoutFlyersPart3,
                HandoutFlyersPart5, SwipeRight, SwipeLeft, LevelEnd, SetStageUI, InputDecided))
