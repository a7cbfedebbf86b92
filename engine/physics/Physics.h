#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class Collider;
class Rigidbody;

// How AddForce and AddTorque read their vector. Every mode takes effect at the next physics
// step: Force and Acceleration act over that step, Impulse and VelocityChange at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The physics settings of the running game. Reset to the defaults when a new World starts.
struct Physics {
    static glm::vec3 gravity;  // applied to every body that uses gravity, read at each step
    static const glm::vec3 defaultGravity;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from the other collider towards this one
    float separation = 0;    // negative while the shapes overlap
};

// What a contact callback learns about the other side.
struct Collision {
    Ref<Object> gameObject;    // the other collider's object
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other side's body; empty for a static collider
    glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, before the step
    std::vector<ContactPoint> contacts;  // empty when the contact ends
};

}  // namespace engine
