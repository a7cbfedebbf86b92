#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class SimpleCanvasGroupFade;

// A short text message on screen for a while (a toast), reached statically from anywhere.
// The static instance is a handle: a message asked for in a scene without a box is dropped.
class MessageBoxControl : public engine::Component {
public:
    engine::Ref<SimpleCanvasGroupFade> box;  // set in the scene: the panel's fade
    engine::Ref<engine::Text> text;          // set in the scene: the panel's label

    static inline engine::ProcessStatic<engine::Ref<MessageBoxControl>> _instance{};

    static void ShowMessage(const std::string& msg, float duration);

    void Awake() override;

private:
    void Show(const std::string& msg, float duration);
    engine::Routine HideAfter(float duration);
    engine::RoutineHandle current;  // the waiting hide of the message on screen
};
