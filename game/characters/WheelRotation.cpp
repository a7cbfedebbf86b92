/*
 * Turns travel into wheel spin: each Update takes the velocity from the followed body, or from the
 * change of position since the last frame when there is no body.
 */
#include "game/characters/WheelRotation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace QZGameBase {

void WheelRotation::Start() { previousPosition = transform().position(); }

void WheelRotation::Update() {
    float dt = engine::Time::deltaTime;
    glm::vec3 now = transform().position();
    glm::vec3 v(0.0f);
    if (engine::Rigidbody* rb = followRigidbody.Get()) v = rb->velocity();
    else if (dt > 0) v = (now - previousPosition) / dt;
    previousPosition = now;
    if (wheelRadius <= 0) return;
    float s = transform().InverseTransformDirection(v).z < 0 ? -1.0f : 1.0f;
    // Distance over radius gives radians, then degrees: 2 units/s for 0.1 s on a radius of 0.5 is
    // 0.4 rad, about 22.9 degrees.
    float angle = s * (glm::length(v) * dt / wheelRadius) * 57.29578f;
    if (engine::Transform* w = leftWheel.Get()) w->Rotate({angle, 0, 0});
    if (engine::Transform* w = rightWheel.Get()) w->Rotate({angle, 0, 0});
}

REFLECT(WheelRotation, FIELDS(followRigidbody, leftWheel, rightWheel, wheelRadius),
        OPTIONAL(followRigidbody, leftWheel, rightWheel))

}  // namespace QZGameBase
