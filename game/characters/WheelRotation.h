#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace QZGameBase {

// Turns a vehicle's wheels with its speed, backwards when it reverses.
class WheelRotation : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> followRigidbody;
    engine::Ref<engine::Transform> leftWheel;
    engine::Ref<engine::Transform> rightWheel;
    float wheelRadius = 0.5f;
    glm::vec3 previousPosition{0.0f};

    void Start() override;
    void Update() override;
};

}  // namespace QZGameBase
