/*
 * Aims the head at a transform's own position, with no head bone looked up. LookAt chooses the
 * target and the start of the glide, and each IK pass advances weight and glide by the same step.
 */
#include "game/characters/HeadLookAtTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/characters/BoundTransform.h"

REFLECT(HeadLookAtTransform, FIELDS(lookAt, lookAtTargetChangeDuration, maxWeight, isActive), OPTIONAL(lookAt),
        METHODS(LookAt, SetMaxWeight, SetActive),
        METHOD_AS(LookAtTo, void (Self::*)(const engine::Boxed&)))

namespace {
float Rate(float duration) { return duration > 0 ? engine::Time::deltaTime / duration : 1.0f; }
}  // namespace

void HeadLookAtTransform::Awake() { animator = GetComponent<engine::Animator>(); }

void HeadLookAtTransform::Start() {
    // A target set in the scene is looked at without a glide; only the weight eases in.
    if (lookAt) {
        lookAtTarget = lookAt;
        lerp = 1;
        isActive = true;
    }
}

void HeadLookAtTransform::LookAtTo(engine::Transform* target) { LookAt(engine::Boxed(target)); }

void HeadLookAtTransform::LookAt(const engine::Boxed& payload) {
    // Only a live old target gives a point to glide from. Its position must be stored before the
    // new target overwrites it; otherwise lerp is 1 and the look goes straight to the new one.
    if (TargetLive()) {
        lerp = 0;
        lastLookAtTargetPos = lookAtTarget->position();
    } else {
        lerp = 1;
    }
    lookAtTarget = BoundTransform(payload);
    isActive = true;
}

void HeadLookAtTransform::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const float step = Rate(lookAtTargetChangeDuration);
    if (isActive && TargetLive()) {
        lookAtWeight = std::min(maxWeight, lookAtWeight + step);
        a->SetLookAtWeight(lookAtWeight);
        lerp = std::min(1.0f, lerp + step);
        glm::vec3 point = lookAtTarget->position();
        a->SetLookAtPosition(lastLookAtTargetPos + (point - lastLookAtTargetPos) * std::max(0.0f, lerp));
    } else {
        // With a duration of 1, full weight is gone after half a second.
        lookAtWeight = std::max(0.0f, lookAtWeight - 2 * step);
        a->SetLookAtWeight(lookAtWeight);
        a->SetLookAtPosition(lastLookAtTargetPos);
    }
}

// A target that is destroyed or inactive in the hierarchy counts as gone, which starts the
// fade-out.
bool HeadLookAtTransform::TargetLive() const {
    engine::Transform* t = lookAtTarget.Get();
    return t && t->gameObject().activeInHierarchy();
}
