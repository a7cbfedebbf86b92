/*
 * Bridges a component to its Bullet body, which exists only while the body is simulated. Velocity
 * and pose calls go to that body when native_ is set and otherwise use the stored velocities or
 * the Transform. Forces, torques and moves are not applied here: they gather in pending members
 * for the next physics step. Enabling and disabling register and unregister the component with the
 * current PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

REFLECT_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)
REFLECT(Rigidbody, FIELDS(mass, isKinematic, useGravity, freezeRotation))

namespace {
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
}  // namespace

glm::vec3 Rigidbody::velocity() const { return native_ ? ToGlm(native_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (native_ && !isKinematic) {
        // Compared before writing, so setting an unchanged velocity, such as zero on a resting
        // body, does not wake it.
        if (ToBt(v) != native_->getLinearVelocity()) native_->activate();  // a sleeping body set going wakes
        native_->setLinearVelocity(ToBt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const { return native_ ? ToGlm(native_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (native_ && !isKinematic && !freezeRotation) {
        if (ToBt(w) != native_->getAngularVelocity()) native_->activate();
        native_->setAngularVelocity(ToBt(w));
    }
}

glm::vec3 Rigidbody::position() const {
    return native_ ? ToGlm(native_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (!native_) return transform().rotation();
    btQuaternion q = native_->getWorldTransform().getRotation();
    // glm's constructor takes w first, unlike Bullet's x, y, z, w order.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps the impulse division finite when mass is zero or negative.
    float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Modes reduce to a force or a velocity change: with mass 2, an acceleration of 3 adds
        // force 6, and an impulse of 10 adds 5 to the velocity.
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: pendingDeltaV_ += force / m; break;
        case ForceMode::VelocityChange: pendingDeltaV_ += force; break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic || freezeRotation) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        // No inertia is needed here: 2 rad/s² over a 0.02 s step adds 0.04 rad/s.
        case ForceMode::Acceleration: pendingAngularDeltaV_ += torque * Time::fixedDeltaTime; break;
        case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularDeltaV_ += torque; break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) { movePosition_ = p; }
void Rigidbody::MoveRotation(const glm::quat& q) { moveRotation_ = q; }

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
    registered_ = true;
}

void Rigidbody::OnDisable() {
    // A second disable, or one without a prior enable, does nothing.
    if (!registered_) return;
    registered_ = false;
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace engine
