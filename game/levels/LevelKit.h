#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

class CanvasFade;
class ChatBox;
class ChatBubble;
class HeadLookAt;
class Human;
class SimpleCanvasGroupFade;
namespace engine {
class Transform;
}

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

// ---- series1-c ----
// The ChatBubble beside a bubble's fade; null when either is missing.
ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble);
// A person's head look-at; null when the person or the component is missing.
HeadLookAt* HeadOf(const engine::Ref<Human>& person);
// Which of its texts a bubble shows; a missing bubble is skipped.
enum class BubbleText { Default, Alternative, SecondAlternative };
void SwitchText(const engine::Ref<SimpleCanvasGroupFade>& bubble, BubbleText which);
void SetOffset(const engine::Ref<SimpleCanvasGroupFade>& bubble, glm::vec3 offset);
// A person's head turns to another person (their animator), or lets go.
void LookAtPerson(const engine::Ref<Human>& who, const engine::Ref<Human>& at);
void StopLooking(const engine::Ref<Human>& who);
// "Place P at T": T's world position and rotation.
void PlaceAt(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target);
// "Walk P to T": at `speed` with the whole body, no delay; `onArrive` on arrival. Skipped (and
// logged) when either is missing, so a broken scene stops the walk, not the level.
void Walk(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target,
          engine::Action onArrive = nullptr, float speed = 0.5f);
// Shows a bubble that may still be fading out: that fade is dropped, so its end cannot switch the
// bubble off just after the show began (a hide and a show 0.25 s apart end on the same frame).
void ShowBubbleAgain(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay);
// "X says T": the bubble switches to its alternative text, shows after `delay`, and at the end
// of the frame its alternative text reads `text` (after anything the switch itself set).
void SayLater(engine::Component& owner, const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text,
              float delay);

}  // namespace LevelKit
