/*
 * Holds the small steps level scripts are built from: stage marks, fades that lead into a scene
 * load, speech bubbles and moves on people. Most helpers take a Ref, test it and hand the work to
 * the object behind it, so callers can chain them without checks of their own. Work that finishes
 * later takes an owner component, which runs the coroutine or is bound into the callback. The
 * fading endings go through BlackThen, which carries on with or without a curtain.
 */
#include "game/levels/LevelKit.h"

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/characters/VirtualCamera.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"
#include "services/Core/Core.h"

namespace LevelKit {

namespace {
// After the one wait, all the marks are made in the same frame: a count of 2 gives two EndStage
// calls in a row, and a count of 0 gives none.
engine::Routine EndStagesRoutine(int count) {
    co_await engine::EndOfFrame();
    for (int i = 0; i < count; ++i) StageUI::EndStage(false, false);
}

// The bubble and the text are taken by value because the coroutine goes on after the caller's
// arguments are gone. The ChatBubble is looked up after the wait, so no raw pointer is held across
// it.
engine::Routine SetSecondTextAtEndOfFrame(engine::Ref<SimpleCanvasGroupFade> bubble, std::string text) {
    co_await engine::EndOfFrame();
    if (ChatBubble* b = BubbleOf(bubble)) b->SetSecondText(text);
}

// A child's whole subtree is searched before its next sibling, and the first match wins: with a
// "Hand" under the first child and another as the second child, the one under the first is
// returned. The root's own name is not compared.
engine::Transform* FindBelow(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

engine::Animator* AnimatorOf(const engine::Ref<Human>& person) { return person ? person->GetAnimator() : nullptr; }
}  // namespace

// ---- the scene ----

std::string Text(const std::string& key) { return Core::Localization().GetString(key); }

// Only the rig's follow target is cleared; the camera stays the active one.
void ClearActiveCameraFollow() {
    engine::Transform* live = VirtualCamera::ActiveVirtualCamera->Get();
    if (!live) return;
    if (auto* rig = live->gameObject().GetComponent<engine::CameraRig>()) rig->follow = nullptr;
}

// ---- stages and endings ----

void SetUpStageRow(int level, int stage, int stageCount) {
    // The row is set up before the passed marks are made on it. With stage 2 of 3, two marks are
    // lit and the third is left for BeginStage.
    StageUI::SetStageUI(level, stageCount);
    for (int i = 0; i < stage; ++i) StageUI::EndStage(false, false);
}

void BeginStages(int level, int stage, int stageCount) {
    SetUpStageRow(level, stage, stageCount);
    StageUI::BeginStage(true);
}

void EndStagesAtFrameEnd(engine::Component& owner, int count) { owner.StartRoutine(EndStagesRoutine(count)); }

void BlackThen(const engine::Ref<CanvasFade>& curtain, float delay, engine::Action then) {
    if (curtain) {
        // The fade now owns `then`, so the return is needed: falling through would call a
        // moved-from action.
        curtain->FadeToBlack(std::move(then), delay);
        return;
    }
    engine::Log::Warning("LevelKit: no curtain set, so the next step runs without the fade");
    then();
}

void LoadAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay,
                    const std::string& scene) {
    // The scene name is captured by value, because the load happens after this call has returned.
    BlackThen(curtain, delay, engine::Action(&owner, [scene] { engine::SceneManager::LoadScene(scene); }));
}

void EndAndLoadNext() {
    GameLoop::LevelEnd();
    GameLoop::LoadLevel();
}

void NextLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay) {
    BlackThen(curtain, delay, engine::Action(&owner, [] { EndAndLoadNext(); }));
}

void FailHere() {
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void RewardedChoice(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                    engine::Action onReward) {
    // The box and the reward are kept inside the callback, since the ad's answer can come after
    // this call has returned.
    Ads::ShowRewardedAd(placement, Ads::AdCallback(&owner, [box, onReward = std::move(onReward)](bool rewarded) {
                            if (!rewarded) return;
                            Hide(box);
                            onReward();
                        }));
}

void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward) {
    // Review mode takes the same two steps in the same order as a paid-out ad: the box goes first,
    // then the reward runs.
    if (*RemoteConfig::ReviewMode) {
        Hide(box);
        onReward();
        return;
    }
    RewardedChoice(owner, placement, box, std::move(onReward));
}

// ---- boxes and bubbles ----

void Show(const engine::Ref<ChatBox>& box, float delay) {
    if (box) box->ShowChatBoxWithAnim(delay);
}

void Hide(const engine::Ref<ChatBox>& box) {
    if (box) box->HideChatBoxWithAnim();
}

void ShowBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay) {
    if (bubble) bubble->SimpleFadeTo1Fixed(delay);
}

void HideBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay) {
    if (bubble) bubble->SimpleFadeTo0Fixed(delay);
}

void ShowBubble(const engine::Ref<ChatBubble>& bubble, float delay) {
    if (bubble) bubble->Show(delay);
}

void HideBubble(const engine::Ref<ChatBubble>& bubble, float delay) {
    if (bubble) bubble->Hide(delay);
}

ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble) { return On<ChatBubble>(bubble); }

// Only picks the text; the bubble's fade is left as it is, so showing it is a separate ShowBubble
// call.
void ShowLine(const engine::Ref<SimpleCanvasGroupFade>& bubble, Line line) {
    ChatBubble* b = BubbleOf(bubble);
    if (!b) return;
    switch (line) {
        case Line::Main: b->SetDefaultText(); break;
        case Line::Alternative: b->SetAlternativeText(); break;
        case Line::SecondAlternative: b->SetSecondAlternativeText(); break;
    }
}

void SetOffset(const engine::Ref<SimpleCanvasGroupFade>& bubble, glm::vec3 offset) {
    if (ChatBubble* b = BubbleOf(bubble)) b->offset = offset;
}

void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay) {
    if (!bubble) return;
    // The text goes in before the fade starts, so the old words don't show. A fade without a
    // ChatBubble beside it still fades in, just with no text set.
    if (ChatBubble* b = BubbleOf(bubble)) b->SetText(text);
    bubble->SimpleFadeTo1Fixed(delay);
}

void Say(const engine::Ref<ChatBubble>& bubble, const std::string& text, float delay) {
    if (!bubble) return;
    bubble->SetText(text);
    bubble->Show(delay);
}

void SayLater(engine::Component& owner, const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text,
              float delay) {
    ChatBubble* b = BubbleOf(bubble);
    // Stricter than Say: without a ChatBubble nothing is shown and no routine starts.
    if (!b) return;
    b->SetAlternativeText();
    bubble->SimpleFadeTo1Fixed(delay);
    owner.StartRoutine(SetSecondTextAtEndOfFrame(bubble, text));
}

// ---- people ----

engine::Transform* TransformOf(const engine::Ref<Human>& human) { return human ? &human->transform() : nullptr; }

HeadLookAt* HeadOf(const engine::Ref<Human>& person) { return On<HeadLookAt>(person); }

// The result is null only for an empty person. Asked for a "Head" that the body lacks, it tries
// "Chest" and then falls back to the person's own transform, so callers that have a person can use
// the result directly.
engine::Transform* BoneOf(const engine::Ref<Human>& who, const std::string& boneName) {
    Human* human = who.Get();
    if (!human) return nullptr;
    if (engine::Transform* bone = FindBelow(human->transform(), boneName)) return bone;
    if (engine::Transform* chest = FindBelow(human->transform(), "Chest")) return chest;
    return &human->transform();
}

void HeadLook(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    // An `at` that has no animator passes null too, just like an empty `at`.
    if (HeadLookAt* head = HeadOf(who)) head->LookAtTo(at ? at->GetAnimator() : nullptr);
}

void LookAtTo(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    if (at) HeadLook(who, at);
}

void HeadLookOff(const engine::Ref<Human>& who) {
    if (HeadLookAt* head = HeadOf(who)) head->isActive = false;
}

void Place(engine::Transform* who, const engine::Transform* where) {
    if (!who || !where) return;
    who->SetPosition(where->position());
    who->SetRotation(where->rotation());
}

void PlaceAt(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& where) {
    Place(TransformOf(person), where.Get());
}

void Walk(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target, engine::Action onArrive,
          float speed) {
    // A skipped walk does not call `onArrive` either, so whatever a level hangs on the arrival
    // does not happen.
    if (!person || !target) {
        engine::Log::Warning("LevelKit: a walk without its person or its target is skipped");
        return;
    }
    person->MoveTo(target.Get(), speed, false, 0, std::move(onArrive), 1);
}

void Play(const engine::Ref<Human>& person, const std::string& state, int layer) {
    if (engine::Animator* a = AnimatorOf(person)) a->Play(state, layer);
}

void PlayFrom(const engine::Ref<Human>& person, const std::string& state, int layer, float normalizedTime) {
    if (engine::Animator* a = AnimatorOf(person)) a->Play(state, layer, normalizedTime);
}

void CrossFade(const engine::Ref<Human>& person, const std::string& state, float normalizedDuration, int layer,
               float normalizedOffset) {
    if (engine::Animator* a = AnimatorOf(person)) a->CrossFade(state, normalizedDuration, layer, normalizedOffset);
}

void ShootDart(const engine::Ref<engine::Object>& dart, engine::Transform* bone, float seconds) {
    engine::Object* object = dart.Get();
    if (!object || !bone) return;
    object->SetActive(true);
    engine::Transform& t = object->transform();
    // The bone is kept as a Ref and tested again on arrival, because it may be gone after
    // `seconds` of flight.
    const engine::Ref<engine::Transform> target(bone);
    t.LookAt(bone->position());
    // The end point is read once, here. A bone that moves during the flight is not tracked; the
    // dart reaches the old spot and is parented to the bone from there.
    engine::Tweens::Move(t, bone->position(), seconds).OnComplete(engine::Action(object, [&t, target] {
        if (engine::Transform* b = target.Get()) t.SetParent(b, true);
    }));
}

}  // namespace LevelKit
