#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
class CanvasFade;
class ChatBox;
class ChatBubble;
class HeadLookAt;
class Human;
class SimpleCanvasGroupFade;

// Moves the level scripts share, so no level carries its own copy of them. Every move skips a
// missing reference, so a broken scene stops that move, never the level.
namespace LevelKit {

// ---- the scene ----

// A scene opened on its own has no input event system yet: switch the scene's own on, unless
// one already runs (a second one would take the same touches twice).
inline void EnsureEventSystem(const engine::Ref<engine::Object>& eventSystem) {
    if (eventSystem && engine::EventSystem::current() == nullptr) eventSystem->SetActive(true);
}

// Switches an optional scene object on or off.
inline void SetActive(const engine::Ref<engine::Object>& object, bool on) {
    if (object) object->SetActive(on);
}

// The component of type T on an optional scene object, or beside an optional component.
template <class T>
T* On(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<T>() : nullptr;
}
template <class T, class U>
T* On(const engine::Ref<U>& component) {
    return component ? component->gameObject().template GetComponent<T>() : nullptr;
}

// The text of a localization key.
std::string Text(const std::string& key);

// The live virtual camera stops following, so it stays where it is while people walk out.
void ClearActiveCameraFollow();

// ---- stages and endings ----

// The stage row: `stage` marks lit without reports, then the stage being played begins (its
// report comes after the indicator's end-of-frame waits).
void SetUpStageRow(int level, int stage, int stageCount);
void BeginStages(int level, int stage, int stageCount);
// A rewind entry's silent ends: at the end of the first frame, once every start has set up the
// stage row, `count` passed stages are ended without reports.
void EndStagesAtFrameEnd(engine::Component& owner, int count);

// "Black after `delay`, then `then`": the curtain closes and `then` runs once it is black. Without
// a curtain the step is logged and `then` runs at once, so the level still moves on.
void BlackThen(const engine::Ref<CanvasFade>& curtain, float delay, engine::Action then);
// The usual ending of a wrong answer: black after `delay`, then the fail-ending scene loads.
void LoadAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay,
                    const std::string& scene);
// The straight-on ending: the level ends and the next level's scene loads, without the success
// screen; NextLevelAfterBlack does it once the curtain is black.
void EndAndLoadNext();
void NextLevelAfterBlack(engine::Component& owner, const engine::Ref<CanvasFade>& curtain, float delay);
// The stage and the level fail here, without a fail-ending scene.
void FailHere();

// A rewarded choice: the box goes away and `onReward` runs only when the ad pays out; a failed or
// cancelled ad leaves the box open and changes nothing. RewardedOrReview grants it at once in
// review mode.
void RewardedChoice(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                    engine::Action onReward);
void RewardedOrReview(engine::Component& owner, const std::string& placement, const engine::Ref<ChatBox>& box,
                      engine::Action onReward);

// ---- boxes and bubbles (hiding one never shown is harmless) ----

void Show(const engine::Ref<ChatBox>& box, float delay);
void Hide(const engine::Ref<ChatBox>& box);
void ShowBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay);
void HideBubble(const engine::Ref<SimpleCanvasGroupFade>& bubble, float delay = 0);
void ShowBubble(const engine::Ref<ChatBubble>& bubble, float delay = 0);
void HideBubble(const engine::Ref<ChatBubble>& bubble, float delay = 0);

// The ChatBubble beside a bubble's fade; null when either is missing.
ChatBubble* BubbleOf(const engine::Ref<SimpleCanvasGroupFade>& bubble);
inline ChatBubble* TextOf(const engine::Ref<SimpleCanvasGroupFade>& bubble) { return BubbleOf(bubble); }

// Which of its prepared texts a bubble shows.
enum class Line { Main, Alternative, SecondAlternative };
void ShowLine(const engine::Ref<SimpleCanvasGroupFade>& bubble, Line line);
void SetOffset(const engine::Ref<SimpleCanvasGroupFade>& bubble, glm::vec3 offset);

// "X says T": T goes into the bubble's main text and the bubble fades in after `delay`.
void Say(const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text, float delay = 0);
void Say(const engine::Ref<ChatBubble>& bubble, const std::string& text, float delay = 0);
// The bubble switches to its alternative text and shows after `delay`; at the end of the frame
// its alternative text reads `text` (after anything the switch itself set).
void SayLater(engine::Component& owner, const engine::Ref<SimpleCanvasGroupFade>& bubble, const std::string& text,
              float delay);

// ---- people ----

// A person's transform, or null when the reference is empty.
engine::Transform* TransformOf(const engine::Ref<Human>& human);
// A person's head look-at; null when the person or the component is missing.
HeadLookAt* HeadOf(const engine::Ref<Human>& person);
// A bone of a person, searched by name below it (depth first); a body without that bone gives
// its chest, or the body itself, so whatever aims at it still has a place to land.
engine::Transform* BoneOf(const engine::Ref<Human>& who, const std::string& boneName);

// `who`'s head turns to `at`'s head (an empty `at` lets the look go); the Off moves stop it.
void HeadLook(const engine::Ref<Human>& who, const engine::Ref<Human>& at);
void HeadLookOff(const engine::Ref<Human>& who);
// LookAtTo keeps the look as it is when `at` is missing.
void LookAtTo(const engine::Ref<Human>& who, const engine::Ref<Human>& at);

// "Place P at T": T's world position and rotation.
void Place(engine::Transform* who, const engine::Transform* where);
inline void Place(engine::Transform* who, const engine::Ref<engine::Transform>& where) { Place(who, where.Get()); }
inline void PlaceAt(engine::Transform* who, const engine::Ref<engine::Transform>& where) { Place(who, where.Get()); }
void PlaceAt(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& where);

// "Walk P to T": at `speed` with the whole body, no delay; `onArrive` on arrival. Skipped (and
// logged) when either is missing.
void Walk(const engine::Ref<Human>& person, const engine::Ref<engine::Transform>& target,
          engine::Action onArrive = nullptr, float speed = 0.5f);

// Animator moves on an optional person (its animator is taken when first needed).
void Play(const engine::Ref<Human>& person, const std::string& state, int layer = -1);
void PlayFrom(const engine::Ref<Human>& person, const std::string& state, int layer, float normalizedTime);
void CrossFade(const engine::Ref<Human>& person, const std::string& state, float normalizedDuration, int layer = -1,
               float normalizedOffset = 0);

// A dart: switched on, turned at `bone`, flown to it over `seconds` and stuck to it on arrival.
void ShootDart(const engine::Ref<engine::Object>& dart, engine::Transform* bone, float seconds);

}  // namespace LevelKit
