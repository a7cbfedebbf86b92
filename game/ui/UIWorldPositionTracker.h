#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Pins its screen rectangle over a world point by anchoring it at that point's viewport position,
// so it stays on the point at any screen size.
class UIWorldPositionTracker : public engine::Component {
public:
    engine::Ref<engine::Transform> track;
    engine::Ref<engine::Camera> mainCamera;
    glm::vec3 offset{0.0f};

    void Start() override;
    void Update() override;
};
