#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"

namespace QZGameBase {

// Moves its object along a path through the children of `waypointParent`, facing along it.
class TweenWaypoint : public engine::Component {
public:
    engine::Ref<engine::Transform> waypointParent;
    float duration = 1;
    engine::PathType pathType = engine::PathType::Linear;
    engine::PathMode pathMode = engine::PathMode::Full3D;
    engine::Ease ease = engine::Ease::Linear;
    float delay = 0;

    void Start() override;

    engine::Tween tween;
};

}  // namespace QZGameBase
