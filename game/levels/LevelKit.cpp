#include "game/levels/LevelKit.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Transform.h"
#include "game/characters/VirtualCamera.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
#include "game/ui/ChatBubble.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/StageUI.h"

namespace LevelKit {

void SetUpStageRow(int level, int stage, int stageCount) {
    StageUI::SetStageUI(level, stageCount);
    for (int i = 0; i < stage; ++i) StageUI::EndStage(false, false);
}

void BeginStages(int level, int stage, int stageCount) {
    SetUpStageRow(level, stage, stageCount);
    StageUI::BeginStage(true);
}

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

void BlackThen(const engine::Ref<CanvasFade>& curtain, float delay, engine::Action then) {
    if (curtain) {
        curtain->FadeToBlack(std::move(then), delay);
        return;
    }
    engine::Log::Warning("LevelKit: no curtain set, so the next step runs without the fade");
    then();
}

void LoadAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay,
                    const std::string& scene) {
    BlackThen(curtain, delay, engine::Action(&owner, [scene] { engine::SceneManager::LoadScene(scene); }));
}

void RewardedChoice(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                    engine::Action onReward) {
    Ads::ShowRewardedAd(placement, Ads::AdCallback(&owner, [box, onReward = std::move(onReward)](bool rewarded) {
                            if (!rewarded) return;
                            Hide(box);
                            onReward();
                        }));
}

// ---- series1-a ----
void Place(engine::Transform* who, const engine::Transform* where) {
    if (!who || !where) return;
    who->SetPosition(where->position());
    who->SetRotation(where->rotation());
}

void EndLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay) {
    BlackThen(curtain, delay, engine::Action(&owner, [] {
                  GameLoop::LevelEnd();
                  GameLoop::LoadLevel();
              }));
}

void FailHere() {
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void ClearActiveCameraFollow() {
    engine::Transform* live = VirtualCamera::ActiveVirtualCamera->Get();
    if (!live) return;
    if (auto* rig = live->gameObject().GetComponent<engine::CameraRig>()) rig->follow = nullptr;
}

}  // namespace LevelKit

// ---- series1-b ----
namespace LevelKit {
// ---- series2-a ----

namespace {
engine::Routine EndStagesRoutine(int count) {
    co_await engine::EndOfFrame();
    for (int i = 0; i < count; ++i) StageUI::EndStage(false, false);
}
}  // namespace

void EndStagesAtFrameEnd(engine::Component& owner, int count) { owner.StartRoutine(EndStagesRoutine(count)); }

ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    return bubble ? bubble->gameObject().GetComponent<ChatBubble>() : nullptr;
}

void Play(const engine::Ref<Human>& person, const std::string& state, int layer) {
    if (engine::Animator* a = person ? person->GetAnimator() : nullptr) a->Play(state, layer);
}

void PlayFrom(const engine::Ref<Human>& person, const std::string& state, int layer, float normalizedTime) {
    if (engine::Animator* a = person ? person->GetAnimator() : nullptr) a->Play(state, layer, normalizedTime);
}

void CrossFade(const engine::Ref<Human>& person, const std::string& state, float normalizedDuration, int layer,
               float normalizedOffset) {
    if (engine::Animator* a = person ? person->GetAnimator() : nullptr)
        a->CrossFade(state, normalizedDuration, layer, normalizedOffset);
}

void PlaceAt(engine::Transform* who, const engine::Ref<engine::Transform>& point) {
    if (!who || !point) return;
    who->SetPosition(point->position());
    who->SetRotation(point->rotation());
}

void EndAndLoadNext() {
    GameLoop::LevelEnd();
    GameLoop::LoadLevel();
}

void NextLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay) {
    BlackThen(curtain, delay, engine::Action(&owner, [] { EndAndLoadNext(); }));
}

void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward) {
    if (*RemoteConfig::ReviewMode) {
        Hide(box);
        onReward();
        return;
    }
    RewardedChoice(owner, placement, box, std::move(onReward));
}

ChatBubble* TextOf(const engine::Ref<SimpleCanvasGroupFade>& bubble) { return On<ChatBubble>(bubble); }
// ---- series1-c ----

ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble) {
    return bubble ? bubble->gameObject().GetComponent<ChatBubble>() : nullptr;
}

HeadLookAt* HeadOf(const engine::Ref<Human>& person) {
    return person ? person->gameObject().GetComponent<HeadLookAt>() : nullptr;
}

void SwitchText(const engine::Ref<SimpleCanvasGroupFade>& bubble, BubbleText which) {
    ChatBubble* b = BubbleOf(bubble);
    if (!b) return;
    switch (which) {
        case BubbleText::Default: b->SetDefaultText(); break;
        case BubbleText::Alternative: b->SetAlternativeText(); break;
        case BubbleText::SecondAlternative: b->SetSecondAlternativeText(); break;
    }
}

void SetOffset(const engine::Ref<SimpleCanvasGroupFade>& bubble, glm::vec3 offset) {
    if (ChatBubble* b = BubbleOf(bubble)) b->offset = offset;
}

void LookAtPerson(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    if (HeadLookAt* head = HeadOf(who); head && at) head->LookAtTo(at->animator.Get());
}

void StopLooking(const engine::Ref<Human>& who) {
    if (HeadLookAt* head = HeadOf(who)) head->isActive = false;
}

void PlaceAt(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target) {
    if (!person || !target) return;
    person->transform().SetPosition(target->position());
    person->transform().SetRotation(target->rotation());
}

void Walk(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target, engine::Action onArrive,
          float speed) {
    if (!person || !target) {
        engine::Log::Warning("LevelKit: a walk without its person or its target is skipped");
        return;
    }
    person->MoveTo(target.Get(), speed, false, 0, std::move(onArrive), 1);
}

namespace {
engine::Routine SetSecondTextAtEndOfFrame(engine::Ref<SimpleCanvasGroupFade> bubble, std::string text) {
    co_await engine::EndOfFrame();
    if (ChatBubble* b = BubbleOf(bubble)) b->SetSecondText(text);
}
}  // namespace

void SayLater(engine::Component& owner, const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text,
              float delay) {
    ChatBubble* b = BubbleOf(bubble);
    if (!b) return;
    b->SetAlternativeText();
    bubble->SimpleFadeTo1Fixed(delay);
    owner.StartRoutine(SetSecondTextAtEndOfFrame(bubble, text));
}

}  // namespace LevelKit

// ---- series2-b ----
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/ChatBubble.h"

namespace LevelKit {

namespace {
engine::Transform* FindBelow(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

engine::Transform* BoneOf(const engine::Ref<Human>& who, const std::string& boneName) {
    Human* human = who.Get();
    if (!human) return nullptr;
    if (engine::Transform* bone = FindBelow(human->transform(), boneName)) return bone;
    if (engine::Transform* chest = FindBelow(human->transform(), "Chest")) return chest;
    return &human->transform();
}

void LookAtTo(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    if (!who || !at) return;
    if (auto* look = who->gameObject().GetComponent<HeadLookAt>()) look->LookAtTo(at->animator.Get());
}

void LookAtOff(const engine::Ref<Human>& who) {
    if (!who) return;
    if (auto* look = who->gameObject().GetComponent<HeadLookAt>()) look->isActive = false;
}

void ShowLine(const engine::Ref<SimpleCanvasGroupFade>& bubble, Line line) {
    if (!bubble) return;
    auto* chat = bubble->gameObject().GetComponent<ChatBubble>();
    if (!chat) return;
    switch (line) {
        case Line::Main: chat->SetDefaultText(); break;
        case Line::Alternative: chat->SetAlternativeText(); break;
        case Line::SecondAlternative: chat->SetSecondAlternativeText(); break;
    }
}

void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay) {
    if (!bubble) return;
    if (auto* chat = bubble->gameObject().GetComponent<ChatBubble>()) chat->SetText(text);
    bubble->SimpleFadeTo1Fixed(delay);
}

void ShootDart(const engine::Ref<engine::Object>& dart, engine::Transform* bone, float seconds) {
    engine::Object* object = dart.Get();
    if (!object || !bone) return;
    object->SetActive(true);
    engine::Transform& t = object->transform();
    const engine::Ref<engine::Transform> target(bone);
    t.LookAt(bone->position());
    engine::Tweens::Move(t, bone->position(), seconds).OnComplete(engine::Action(object, [&t, target] {
        if (engine::Transform* b = target.Get()) t.SetParent(b, true);
    }));
}

void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward) {
    if (*RemoteConfig::ReviewMode) {
        Hide(box);
        onReward();
        return;
    }
    RewardedChoice(owner, placement, box, std::move(onReward));
}

}  // namespace LevelKit

// ---- series2-c ----
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/ui/ChatBubble.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "services/Core/Core.h"

namespace LevelKit {

engine::Transform* TransformOf(const engine::Ref<Human>& human) { return human ? &human->transform() : nullptr; }

std::string Text(const std::string& key) { return Core::Localization().GetString(key); }

namespace {
// A bubble shown again while its hide is still fading would be switched off when that hide ends
// (a hide and a show 0.25 s apart land in the same frame): the hide goes first.
void StopFading(engine::Object& bubble) {
    if (auto* fade = bubble.GetComponent<SimpleCanvasGroupFade>())
        if (engine::CanvasGroup* group = fade->Group()) engine::Tweens::KillTarget(group);
}
}  // namespace

void Say(const engine::Ref<ChatBubble>& bubble, const std::string& text, float delay) {
    if (!bubble) return;
    bubble->SetText(text);
    ShowBubble(bubble, delay);
}

void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay) {
    if (!bubble) return;
    if (auto* line = bubble->gameObject().GetComponent<ChatBubble>()) line->SetText(text);
    StopFading(bubble->gameObject());
    bubble->SimpleFadeTo1Fixed(delay);
}

void ShowBubble(const engine::Ref<ChatBubble>& bubble, float delay) {
    if (!bubble) return;
    StopFading(bubble->gameObject());
    bubble->Show(delay);
}

void HideBubble(const engine::Ref<ChatBubble>& bubble, float delay) {
    if (bubble) bubble->Hide(delay);
}

void HeadLook(const engine::Ref<Human>& who, const engine::Ref<Human>& at) {
    if (!who) return;
    if (auto* look = who->GetComponent<HeadLookAt>()) look->LookAtTo(at ? at->animator.Get() : nullptr);
}

void HeadLookOff(const engine::Ref<Human>& who) {
    if (!who) return;
    if (auto* look = who->GetComponent<HeadLookAt>()) look->isActive = false;
}

void Place(engine::Transform* who, const engine::Ref<engine::Transform>& at) {
    if (!who || !at) return;
    who->SetPosition(at->position());
    who->SetRotation(at->rotation());
}

void CrossFade(const engine::Ref<Human>& who, const std::string& state, float duration, int layer, float offset) {
    if (who && who->animator) who->animator->CrossFade(state, duration, layer, offset);
}

}  // namespace LevelKit
