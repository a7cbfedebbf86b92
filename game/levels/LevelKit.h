#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

class CanvasFade;
class ChatBox;
class SimpleCanvasGroupFade;

// Moves the level scripts share, so no level carries its own copy of them.
namespace LevelKit {

// A scene opened on its own has no input event system yet: switch the scene's own on, unless
// one already runs (a second one would take the same touches twice).
inline void EnsureEventSystem(const engine::Ref<engine::Object>& eventSystem) {
    if (eventSystem && engine::EventSystem::current() == nullptr) eventSystem->SetActive(true);
}

// Switches an optional scene object on or off.
inline void SetActive(const engine::Ref<engine::Object>& object, bool on) {
    if (object) object->SetActive(on);
}

// The stage row: `stage` marks lit without reports, then the stage being played begins (its
// report comes after the indicator's end-of-frame waits).
void SetUpStageRow(int level, int stage, int stageCount);
void BeginStages(int level, int stage, int stageCount);

// Boxes and bubbles; a missing one is skipped, and hiding one never shown is harmless.
void Show(const engine::Ref<ChatBox>& box, float delay);
void Hide(const engine::Ref<ChatBox>& box);
void ShowBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay);
void HideBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay = 0);

// "Black after `delay`, then `then`": the curtain closes and `then` runs once it is black. Without
// a curtain the step is logged and `then` runs at once, so the level still moves on.
void BlackThen(const engine::Ref<CanvasFade>& curtain, float delay, engine::Action then);
// The usual ending of a wrong answer: black after `delay`, then the fail-ending scene loads.
void LoadAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay,
                    const std::string& scene);

// A rewarded choice: the box goes away and `onReward` runs only when the ad pays out; a failed or
// cancelled ad leaves the box open and changes nothing.
void RewardedChoice(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                    engine::Action onReward);

}  // namespace LevelKit

// ---- series2-c ----
class Human;
class ChatBubble;
namespace engine {
class Transform;
}
namespace LevelKit {

// A person's transform, or null when the reference is empty (walk and turn calls take that).
engine::Transform* TransformOf(const engine::Ref<Human>& human);
// The text of a localization key.
std::string Text(const std::string& key);
// A line in a bubble: the text goes in, then the bubble fades in after `delay`. Showing a bubble
// drops a hide of it still fading, so the bubble stays on.
void Say(const engine::Ref<ChatBubble>& bubble, const std::string& text, float delay = 0);
void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay = 0);
void ShowBubble(const engine::Ref<ChatBubble>& bubble, float delay = 0);
void HideBubble(const engine::Ref<ChatBubble>& bubble, float delay = 0);
// `who` turns its head to `at`'s head; an empty `at` lets the look go. HeadLookOff stops it.
void HeadLook(const engine::Ref<Human>& who, const engine::Ref<Human>& at);
void HeadLookOff(const engine::Ref<Human>& who);
// Copies a point's position and rotation to a person or object.
void Place(engine::Transform* who, const engine::Ref<engine::Transform>& at);
void CrossFade(const engine::Ref<Human>& who, const std::string& state, float duration, int layer = 0,
               float offset = 0);

}  // namespace LevelKit
