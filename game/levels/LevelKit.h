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

// ---- series2-b ----
class Human;
namespace engine {
class Transform;
}

namespace LevelKit {

// A bone of a person, searched by name below it (depth first); a body without that bone gives
// its chest, or the body itself, so whatever aims at it still has a place to land.
engine::Transform* BoneOf(const engine::Ref<Human>& who, const std::string& boneName);
// "Look-at A to B": A's head look-at turns towards B's head; either one missing is skipped.
void LookAtTo(const engine::Ref<Human>& who, const engine::Ref<Human>& at);
void LookAtOff(const engine::Ref<Human>& who);
// Which of a bubble's prepared lines shows.
enum class Line { Main, Alternative, SecondAlternative };
void ShowLine(const engine::Ref<SimpleCanvasGroupFade>& bubble, Line line);
// "X says T": T goes into the bubble's main line, which shows, and the bubble fades in.
void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay = 0);
// A dart: switched on, turned at `bone`, flown to it over `seconds` and stuck to it on arrival.
void ShootDart(const engine::Ref<engine::Object>& dart, engine::Transform* bone, float seconds);
// A rewarded choice that review mode grants at once, without an ad.
void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward);

}  // namespace LevelKit
