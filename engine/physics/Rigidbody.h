#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

// A body the physics step moves. Its colliders are the enabled, solid colliders on its object
// and the objects below it (down to the next body). The Transform and the body follow each
// other: a Transform moved by other code moves the body at the next step; after each step the
// body's pose is written back.
class Rigidbody : public Component {
public:
    float mass = 1;
    bool isKinematic = false;  // moved only by MovePosition/MoveRotation (or its Transform)
    bool useGravity = true;
    bool freezeRotation = false;  // contacts and torques never turn it

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    // The body's pose: where the last step left it (the Transform's until it is simulated).
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body at the next step; a kinematic body pushes what it meets on the way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    btRigidBody* native_ = nullptr;  // owned by the PhysicsWorld while the body is simulated
    glm::vec3 velocity_{0.0f};         // kept while there is no simulated body
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};  // as a force, for the next step
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 pendingDeltaV_{0.0f};       // velocity change for the next step
    glm::vec3 pendingTorqueImpulse_{0.0f};
    glm::vec3 pendingAngularDeltaV_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    bool registered_ = false;
};

}  // namespace engine
