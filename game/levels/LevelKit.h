#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class ChatBubble;
class HeadLookAt;
class Human;
class SimpleCanvasGroupFade;
namespace engine {
class Transform;
}
class Human;
class SimpleCanvasGroupFade;
namespace engine {
class Component;
class Transform;
}  // namespace engine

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

// ---- series1-a ----
// Puts `who` at `where`'s position and rotation; either missing is skipped.
void Place(engine::Transform* who, const engine::Transform* where);
// The level is won and the next one loads, once the curtain is black after `delay`.
void EndLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay);
// The stage and the level fail here, without a fail-ending scene.
void FailHere();
// The live virtual camera stops following, so it stays where it is while people walk out.
void ClearActiveCameraFollow();

}  // namespace LevelKit

// ---- series1-b ----
class ChatBubble;

namespace LevelKit {

// The straight-on ending: the level ends and the next level's scene loads, without the success
// screen.
void EndAndLoadNext();
// Black after `delay`, then the straight-on ending.
void NextLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay);
// A rewarded choice that review mode grants at once (the box then goes away the same way).
void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward);
// The component of type T on an optional scene object, or beside an optional component; null
// when either is missing.
template <class T>
T* On(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T, class U>
T* On(const engine::Ref<U>& component) {
    return component ? component->gameObject().template GetComponent<T>() : nullptr;
}
// The text side of a bubble; null when the bubble or its ChatBubble is missing.
ChatBubble* TextOf(const engine::Ref<SimpleCanvasGroupFade>& bubble);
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
// "X says T": the bubble switches to its alternative text, shows after `delay`, and at the end
// of the frame its alternative text reads `text` (after anything the switch itself set).
void SayLater(engine::Component& owner, const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text,
              float delay);
// ---- series2-a ----

// A rewind entry's silent ends: at the end of the first frame, once every start has set up the
// stage row, `count` passed stages are ended without reports.
void EndStagesAtFrameEnd(engine::Component& owner, int count);

// The ChatBubble beside a bubble's fade, for its text variants; null when either is missing.
ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble);

// Animator moves on an optional person (its animator is taken when first needed).
void Play(const engine::Ref<Human>& person, const std::string& state, int layer = -1);
void PlayFrom(const engine::Ref<Human>& person, const std::string& state, int layer, float normalizedTime);
void CrossFade(const engine::Ref<Human>& person, const std::string& state, float normalizedDuration, int layer = -1,
               float normalizedOffset = 0);

// Puts `who` at a point's position and rotation; either missing leaves things as they are.
void PlaceAt(engine::Transform* who, const engine::Ref<engine::Transform>& point);

// The usual good ending: the level ends and the next one loads at once.
void EndAndLoadNext();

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
