#include "game/levels/LevelKit.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/Human.h"
#include "game/shell/Ads.h"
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

void ShowBubbleAgain(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay) {
    if (!bubble) return;
    if (engine::CanvasGroup* group = bubble->Group()) engine::Tweens::KillTarget(group);
    bubble->SimpleFadeTo1Fixed(delay);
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
    ShowBubbleAgain(bubble, delay);
    owner.StartRoutine(SetSecondTextAtEndOfFrame(bubble, text));
}

}  // namespace LevelKit
