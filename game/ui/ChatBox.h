#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// The choice box at the bottom of the screen: a base panel and two or three option buttons
// that fade in one after the other (on game time). The options' clicks are scene bindings to
// the level script's choice methods, which hide the box.
class ChatBox : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> basePanel;
    engine::Ref<engine::CanvasGroup> option1;
    engine::Ref<engine::CanvasGroup> option2;
    engine::Ref<engine::CanvasGroup> option3;  // may be absent

    static constexpr float kFadeSeconds = 0.25f;

    void ShowChatBoxWithAnim(float baseDelay) { ShowChatBoxWithAnim(baseDelay, baseDelay + 0.5f); }
    void ShowChatBoxWithAnim(float baseDelay, float optionDelay);
    void HideChatBoxWithAnim();
};
