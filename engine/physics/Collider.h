#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// The shape of an object for contacts. Without a body above it, a collider is static. A
// trigger reports overlaps and never pushes. Switching one off ends its contacts at once.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's own space

    // The body this collider belongs to: the nearest enabled one on its object or above.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

// A capsule along its `direction` axis (0 = x, 1 = y, 2 = z); `height` counts the end caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
