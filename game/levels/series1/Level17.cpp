/*
 * Opening plays the dialogue, worded by the pick stored earlier, and ends by showing the choice in
 * chat1. KissHim leads to Bullies, which fails the level; FindAGirlFriend leads to Girlfriend,
 * which completes the stage and loads the next level. Both first go through CloseChoice, whose
 * chosen_ flag lets only one branch run, and both rearrange the characters under a black screen.
 * The branches share the kiss positions, the bullies and their cameras and bubble.
 */
#include "game/levels/series1/Level17.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

using LevelKit::SetActive;
using LevelKit::ShowBubble;

namespace {

// Sets position and rotation together; if either ref is unset, the character stays where it is.
void PlaceAt(const engine::Ref<Human>& who, const engine::Ref<engine::Transform>& at) {
    if (!who || !at) return;
    who->transform().SetPosition(at->position());
    who->transform().SetRotation(at->rotation());
}

// With root motion off, a clip plays without moving its object, so a character stays where PlaceAt
// put it.
void RootMotion(const engine::Ref<Human>& who, bool on) {
    if (who && who->animator) who->animator->applyRootMotion = on;
}

}  // namespace

void Level17::Start() { StartRoutine(Opening()); }

engine::Routine Level17::Opening() {
    LevelKit::BeginStages(level, stage, stageCount);
    if (maGirl && maGirlBeginTarget) maGirl->MoveTo(maGirlBeginTarget.Get(), 0.5f, false, 0, nullptr, 1, true);
    if (maFriend && maFriendBeginTarget) maFriend->MoveTo(maFriendBeginTarget.Get(), 0.5f);
    co_await engine::WaitSeconds(1);
    // Nothing stored is the clone story too.
    if (engine::Prefs::GetInt(kPickKey, 0) == 0) {
        // The wording is swapped before either bubble is faded in, so the default lines never show
        // in the clone story.
        if (auto* text = LevelKit::TextOf(maGirlChatBubble)) text->SetAlternativeText();
        if (auto* text = LevelKit::TextOf(geniusBoyChatBubble)) text->SetAlternativeText();
        SetActive(baseText1, false);
        SetActive(baseText2, true);
    }
    if (maGirlChatBubble) maGirlChatBubble->SimpleFadeTo1(0.25f);
    if (maGirl && geniusBoy) maGirl->TalkTo(&geniusBoy->transform());
    co_await engine::WaitSeconds(2);
    if (maGirlChatBubble) maGirlChatBubble->SimpleFadeTo0(0.25f);
    if (geniusBoy && maGirl) geniusBoy->TalkTo(&maGirl->transform());
    ShowBubble(geniusBoyChatBubble, 0);
    co_await engine::WaitSeconds(1.5f);
    LevelKit::Show(chat1, 0);
}

// Sets the flag before anything else, so a second press on either answer returns at once while
// chat1 is still closing.
void Level17::CloseChoice() {
    chosen_ = true;
    LevelKit::HideBubble(geniusBoyChatBubble, 0);
    LevelKit::Hide(chat1);
}

void Level17::KissHim() {
    if (chosen_) return;
    CloseChoice();
    // Everything that would look like a jump happens inside the callback, while the screen is
    // black, and FadeToClear comes last to reveal the finished picture.
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            PlaceAt(maGirl, girlKissPos);
                            PlaceAt(geniusBoy, geniusKissPos);
                            SetActive(kissCam, true);
                            // Started inside the callback, so its waits count from the black
                            // screen and not from the press.
                            StartRoutine(Bullies());
                            RootMotion(maGirl, false);
                            if (maGirl && maGirl->animator) maGirl->animator->CrossFade("Kiss", 0.25f, 0);
                            RootMotion(geniusBoy, false);
                            if (geniusBoy) geniusBoy->StopRunningAnims();
                            if (canvasFade) canvasFade->FadeToClear();
                        }));
}

// The waits add up to 5.5 s from start to failure: the bullies appear at 1 s, their bubble and
// camera at 2.75 s, the heroine looks at them at 3 s and cries at 4.5 s.
engine::Routine Level17::Bullies() {
    co_await engine::WaitSeconds(1);
    SetActive(bulliesParent, true);
    co_await engine::WaitSeconds(1.75f);
    ShowBubble(bullyBubble, 0);
    SetActive(bullyCam, true);
    co_await engine::WaitSeconds(0.25f);
    if (maGirl && bulliesParent) {
        // The first child of bulliesParent is the one she turns to, so the order of the children
        // in the scene matters.
        engine::Transform* bully = bulliesParent->transform().GetChild(0);
        auto* look = LevelKit::On<HeadLookAt>(maGirl);
        if (bully && look) look->LookAtTo(bully->gameObject().GetComponent<engine::Animator>());
    }
    co_await engine::WaitSeconds(1.5f);
    if (maGirl) maGirl->Cry();
    SetActive(bullyCam, false);
    co_await engine::WaitSeconds(1);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void Level17::FindAGirlFriend() {
    if (chosen_) return;
    CloseChoice();
    LevelKit::BlackThen(canvasFade, 0, engine::Action(this, [this] {
                            PlaceAt(geniusBoy, geniusKissPos);
                            RootMotion(geniusBoy, false);
                            if (geniusBoy) geniusBoy->StopRunningAnims();
                            if (canvasFade) canvasFade->FadeToClear();
                            // Opening has already faded this bubble out. It is used again with a
                            // second alternative text, which replaces whichever line the story had
                            // set.
                            if (maGirlChatBubble) {
                                maGirlChatBubble->gameObject().SetActive(true);
                                if (auto* text = LevelKit::TextOf(maGirlChatBubble)) text->SetSecondAlternativeText();
                                maGirlChatBubble->SimpleFadeTo1Fixed(0);
                            }
                            PlaceAt(maGirl, maGirlWaitPos);
                            PlaceAt(maFriend, otherGirlWaitPos);
                            if (defaultCam) {
                                const glm::vec3 e = defaultCam->eulerAngles();
                                engine::Tweens::LocalRotate(*defaultCam, {e.x, -97.76f, e.z}, 1)
                                    .SetEase(engine::Ease::InOutSine);
                            }
                        }));
    // Unlike Bullies, this starts at the press, outside the callback, so its first wait of 1 s
    // runs while the screen is still fading.
    StartRoutine(Girlfriend());
}

engine::Routine Level17::Girlfriend() {
    co_await engine::WaitSeconds(1);
    SetActive(nerdGirl, true);
    // Her walk is not awaited. The kiss camera comes on 1.5 s after she sets off, wherever she is
    // by then, so a change to the distance or the speed shifts the kiss against the camera.
    if (auto* girl = LevelKit::On<Human>(nerdGirl); girl && girlKissPos)
        girl->MoveTo(girlKissPos.Get(), 0.5f, false, 0, engine::Action(this, [this] { NerdGirlArrived(); }));
    co_await engine::WaitSeconds(1.5f);
    StageUI::EndStage(true, false);
    SetActive(kissCam, true);
    SetActive(kissParticle, true);
    co_await engine::WaitSeconds(0.25f);
    SetActive(bulliesParent, true);
    co_await engine::WaitSeconds(0.5f);
    // The heads are turned only after bulliesParent has been active for 0.5 s.
    if (nerdGirl) {
        LookAtFromBully(0, *nerdGirl);
        LookAtFromBully(1, *nerdGirl);
    }
    co_await engine::WaitSeconds(1.25f);
    // Bullies shows the same bubble with its default line; this branch swaps the text before
    // showing it.
    if (auto* text = LevelKit::TextOf(bullyBubble)) text->SetAlternativeText();
    ShowBubble(bullyBubble, 0);
    SetActive(bullyCam, true);
    co_await engine::WaitSeconds(1.75f);
    SetActive(bullyCam, false);
    LevelKit::NextLevelAfterBlack(*this, canvasFade, 1);
}

void Level17::NerdGirlArrived() {
    if (!nerdGirl || !girlKissPos) return;
    engine::Transform& t = nerdGirl->transform();
    engine::Tweens::Move(t, girlKissPos->position(), 0.5f);
    engine::Tweens::RotateQuaternion(t, girlKissPos->rotation(), 0.5f).OnComplete(engine::Action(this, [this] {
        auto* anim = LevelKit::On<engine::Animator>(nerdGirl);
        if (!anim) return;
        // Switched off before the clip starts, so the kiss does not carry her off the spot just
        // reached.
        anim->applyRootMotion = false;
        anim->CrossFade("Kiss", 0.1f, 0);
    }));
}

// The index is the child's place under bulliesParent. A missing child or one without a HeadLookAt
// is skipped, so the scene plays on with fewer bullies turning.
void Level17::LookAtFromBully(int index, engine::Object& target) {
    if (!bulliesParent) return;
    engine::Transform* bully = bulliesParent->transform().GetChild(index);
    if (!bully) return;
    if (auto* look = bully->gameObject().GetComponent<HeadLookAt>())
        look->LookAtTo(target.GetComponent<engine::Animator>());
}

// Each object reference is also listed as optional, which is why the methods test them before use.
REFLECT(Level17,
        FIELDS(level, stage, stageCount, canvasFade, maGirl, maFriend, geniusBoy, nerdGirl, bulliesParent,
               maGirlBeginTarget, maFriendBeginTarget, girlKissPos, geniusKissPos, maGirlWaitPos, otherGirlWaitPos,
               maGirlChatBubble, geniusBoyChatBubble, bullyBubble, chat1, kissCam, bullyCam, defaultCam, kissParticle,
               baseText1, baseText2),
        OPTIONAL(canvasFade, maGirl, maFriend, geniusBoy, nerdGirl, bulliesParent, maGirlBeginTarget,
                 maFriendBeginTarget, girlKissPos, geniusKissPos, maGirlWaitPos, otherGirlWaitPos, maGirlChatBubble,
                 geniusBoyChatBubble, bullyBubble, chat1, kissCam, bullyCam, defaultCam, kissParticle, baseText1,
                 baseText2),
        METHODS(KissHim, FindAGirlFriend))
