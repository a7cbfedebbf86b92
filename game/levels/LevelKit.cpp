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
