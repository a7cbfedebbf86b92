#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "framework/ScriptBase.h"

namespace engine {
class Transform;
class Image;
class CanvasGroup;
}  // namespace engine
namespace QZGameBase {
class TapTiming;
}

// The scene's one decision bar: as the character closes in on a decision spot its value rises
// from 0 to 1, and a tap locks the value in as the decision.
class CustomBar : public QZGameBase::ScriptBase {
public:
    static inline engine::ProcessStatic<engine::Ref<CustomBar>> Instance{};

    glm::vec2 beginAnchorPos{0.0f}, endAnchorPos{0.0f};
    engine::Ref<engine::Transform> point1Transform, point2Transform;
    engine::Ref<QZGameBase::TapTiming> tapTiming;
    bool stopOnZero = false;
    std::vector<engine::Ref<engine::Image>> red, yellow, green;
    std::vector<engine::Ref<engine::Transform>> pointer;
    engine::Ref<engine::Transform> compliment;  // children 1..3: best, middle, worst caption
    engine::Ref<engine::Transform> tapTo;
    bool decisionSet = false;
    engine::Ref<engine::CanvasGroup> blackBG;

    void Awake() override;

    void SetCalculations(engine::Transform* player, glm::vec3 target, float maxDistance, float buffer,
                         engine::SceneEvent<float>* customEventSet);
    void Show();
    void Hide(float delay);
    void HideTapTo(const engine::Boxed& o);
    void DecisionComplete(float val);
    void StopOnZero();
    void SetBarPosition(float position);
    void SetTapTimingValue(float val);
    void SetText(const std::string& s);
    void SetEvent(engine::SceneEvent<float>* e);
    void StartOver();

    // The eased closeness of a distance: 0 at maxDistance and beyond, 1 within buffer.
    static float ValueForDistance(float distance, float maxDistance, float buffer);
    // Which caption a decision value earns: 1 best, 2 middle, 3 worst.
    static int GradeFor(float val);

private:
    engine::Routine Track(engine::Ref<engine::Transform> player, glm::vec3 target, float maxDistance, float buffer);
    engine::Routine HideAfter(float delay);
    void FadeGroups(float alpha);
    engine::RoutineHandle tracking_;
};

// On a waypoint that starts a decision: hands that decision's target and distances to the bar.
class CustomBarSetter : public engine::Component {
public:
    static inline engine::ProcessStatic<float> MaxDistance{10.0f};
    static inline engine::ProcessStatic<float> Buffer{0.5f};

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> target;
    float maxDistanceMultiplier = 1.0f;
    float bufferMultiplier = 1.0f;
    engine::SceneEvent<float> onDecisionEnd;
    std::string tapToText = "TAP TO STH";

    float currentDistanceMultiplier = 0.0f;  // the distance at which the bar shows
    float currentBuffer = 0.0f;              // the distance at which the value reaches 1

    void Start() override;
    void Set();
    void StopOnZero();

    // The showing distance for a story level: shrinks by up to about 4, never below 3.
    static float ShowDistance(float maxDistance, int level);

private:
    engine::Routine ShowWhenClose();
};
