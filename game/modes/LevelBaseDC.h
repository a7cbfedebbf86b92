#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"
#include "game/characters/OtherHuman.h"

class ChatBubble;
class CharSetTiming;
class HeadLookAt;
namespace QZGameBase {
class HumanDressCode;
class WaypointFollower;
}  // namespace QZGameBase

// The common part of every location on the dress-code runway: it shows the location's outfit
// choice when the heroine reaches it, hands the pick to the character setter and hides the
// choice again. Locations add their mini-games on top.
class LevelBaseDC : public QZGameBase::ScriptBase {
public:
    // The location whose choice is on screen.
    static inline engine::ProcessStatic<engine::Ref<LevelBaseDC>> ActiveLevel{};

    engine::Ref<engine::Object> canvasSelectionSet;  // handed over by the location's settings at wake
    engine::Ref<engine::Transform> canvasSelectionEndPoint;
    bool correctSelection = false;

    void OnEnable() override;
    void OnDisable() override;
    virtual void Begin();
    virtual void SelectionEnd();
    virtual void SelectCorrectChar(int index);
    virtual void SelectWrongChar(int index);

    void ShowSelectionSet(const engine::Boxed& payload = engine::Boxed());
    void HideSelectionSet(const engine::Boxed& payload = engine::Boxed());
    void ShowSelectionSetIfIncorrectChar(const engine::Boxed& payload = engine::Boxed());

    // Ends the tutorial's slow motion: the listener goes, the count rises, time comes back.
    void HideTutorial(const engine::Boxed& payload = engine::Boxed());
    bool tutorialRunning() const { return tutorialRunning_; }

    // The heroine's body being worn now, and its parts; null when there is none.
    static engine::Object* Character();
    static engine::Animator* CharacterAnimator();
    static QZGameBase::HumanDressCode* CharacterBody();
    static QZGameBase::WaypointFollower* CharacterFollower();

protected:
    // The lockers and the classroom begin with the selection hint on one side; `bubble` may be empty.
    void TutorialBegin(bool leftHint, const engine::Ref<ChatBubble>& bubble);

    // A bystander taken with the heroine: hearts after `heartDelay`, a look, and a walk over.
    static void Admire(const engine::Ref<engine::Object>& person, float heartDelay);
    static void Disbelief(const engine::Ref<QZGameBase::OtherHuman>& person);
    static void Hearts(const engine::Ref<QZGameBase::OtherHuman>& person, float delay);
    // Carried by a prop (no facing the next point, no root motion) or walking again.
    static void SetRiding(bool riding);
    static void CrossFadeCharacter(const char* state, float normalizedDuration);

private:
    void EndTutorial(bool completed);
    void RunOver(const engine::Boxed& payload);
    CharSetTiming* Timing() const;

    bool tutorialRunning_ = false;
    engine::Ref<ChatBubble> tutorialBubble_;
};
