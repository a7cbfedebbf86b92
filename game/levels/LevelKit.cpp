#include "game/levels/LevelKit.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/Ads.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/ChatBox.h"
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
