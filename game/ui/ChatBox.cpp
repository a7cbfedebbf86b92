#include "game/ui/ChatBox.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/CommonAudio.h"
#include "game/ui/SimpleCanvasGroupFade.h"

namespace {
void SetTakesInput(engine::CanvasGroup& group, bool value) {
    group.interactable = value;
    group.blocksRaycasts = value;
}

// Fades a part of the box in after `delay`; it takes input once the fade has completed.
void FadeIn(ChatBox& box, engine::CanvasGroup* group, float delay, bool withSound) {
    if (!group) return;
    engine::Tweens::KillTarget(group);
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tween fade = engine::Tweens::Fade(*group, 1.0f, ChatBox::kFadeSeconds).SetDelay(delay);
    if (withSound) fade.OnStart({&box, [] { CommonAudio::PlayChatBox(); }});
    fade.OnComplete({&box, [ref] {
        if (engine::CanvasGroup* g = ref.Get()) SetTakesInput(*g, true);
    }});
}
}  // namespace

void ChatBox::ShowChatBoxWithAnim(float baseDelay, float optionDelay) {
    gameObject().SetActive(true);
    if (engine::CanvasGroup* own = GetComponent<engine::CanvasGroup>()) {
        // A hide may still be fading the box out; it must not switch the box off after this.
        engine::Tweens::KillTarget(own);
        own->alpha = 1.0f;  // a box shown again is visible again, not only clickable
        SetTakesInput(*own, true);
    }
    FadeIn(*this, basePanel.Get(), baseDelay, false);
    FadeIn(*this, option1.Get(), optionDelay, true);
    FadeIn(*this, option2.Get(), optionDelay, false);
    FadeIn(*this, option3.Get(), optionDelay, false);
}

void ChatBox::HideChatBoxWithAnim() {
    // No option can be pressed while the box fades out.
    if (engine::CanvasGroup* own = GetComponent<engine::CanvasGroup>()) SetTakesInput(*own, false);
    if (SimpleCanvasGroupFade* fade = GetComponent<SimpleCanvasGroupFade>()) fade->SimpleFadeTo0(kFadeSeconds);
    else gameObject().SetActive(false);
}

REFLECT(ChatBox, FIELDS(basePanel, option1, option2, option3), OPTIONAL(option3),
        METHOD_AS(ShowChatBoxWithAnim, void (Self::*)(float)), METHODS(HideChatBoxWithAnim))
