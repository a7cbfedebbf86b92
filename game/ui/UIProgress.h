#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/ScriptBase.h"

namespace engine {
class Image;
class Object;
class Transform;
}  // namespace engine

// A run's progress bar: a marker and a fill that follow how far the tracked object has come
// towards the end point. Frozen when the player wins.
class UIProgress : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Transform> playerIndicator;
    glm::vec2 beginPos{0.0f};
    glm::vec2 endPos{0.0f};
    engine::Ref<engine::Image> fillImage;
    float fillBegin = 0.0f;
    float fillMax = 1.0f;
    engine::Ref<engine::Transform> trackObject;
    engine::Ref<engine::Transform> endPoint;
    float beginDistance = 0.0f;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void Stop(const engine::Boxed&);

    // False once measuring stopped: nothing to follow, no end, or no distance to cover.
    bool measuring() const { return measuring_; }

private:
    bool measuring_ = false;
};
