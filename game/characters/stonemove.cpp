/*
 * Moves the body toward the target by speed times frame time, and does nothing while either is
 * missing.
 */
#include "game/characters/stonemove.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace QZGameBase {

void stonemove::Update() {
    engine::Transform* goal = target.Get();
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!goal || !rb) return;
    glm::vec3 from = rb->position();
    glm::vec3 gap = goal->position() - from;
    float dist2 = glm::dot(gap, gap);
    if (dist2 < 1e-10f) return;
    float dist = std::sqrt(dist2);
    float step = speed * engine::Time::deltaTime;
    // The last step lands on the goal instead of passing it: with 0.3 left and a step of 0.5, it
    // moves 0.3.
    rb->MovePosition(step >= dist ? goal->position() : from + gap / dist * step);
}

REFLECT(stonemove, FIELDS(target, speed), OPTIONAL(target))

}  // namespace QZGameBase
