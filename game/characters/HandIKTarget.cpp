/*
 * Feeds hand goals and their weights to the animator on each IK pass. SetWeight only records the
 * wanted weights; OnAnimatorIK moves the current ones towards them.
 */
#include "game/characters/HandIKTarget.h"

#include <algorithm>

#include "engine/core/Time.h"

REFLECT(HandIKTarget, FIELDS(leftHandTarget, rightHandTarget, startWeight, duration),
        OPTIONAL(leftHandTarget, rightHandTarget), METHODS(SetWeight), METHOD_AS(SetLeftHand, void (Self::*)(const engine::Boxed&)),
        METHOD_AS(SetRightHand, void (Self::*)(const engine::Boxed&)))

namespace {
// Steps towards the target from either side without passing it: from 0.9 towards 1 with a step of
// 0.2 gives 1, not 1.1.
float MoveTowards(float current, float target, float maxDelta) {
    if (current < target) return std::min(target, current + maxDelta);
    return std::max(target, current - maxDelta);
}
}  // namespace

void HandIKTarget::Start() {
    animator = GetComponent<engine::Animator>();
    SetWeight(startWeight);
}

void HandIKTarget::SetWeight(float target) {
    leftHandWeightTarget = target;
    rightHandWeightTarget = target;
}

void HandIKTarget::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    using Goal = engine::AvatarIKGoal;
    if (engine::Transform* t = leftHandTarget.Get()) {
        a->SetIKPosition(Goal::LeftHand, t->position());
        a->SetIKRotation(Goal::LeftHand, t->rotation());
    } else {
        // A hand without a target fades out from its last weight. The wanted weight stays 0, so a
        // target given later needs another SetWeight before the hand reaches for it.
        leftHandWeightTarget = 0;
    }
    if (engine::Transform* t = rightHandTarget.Get()) {
        a->SetIKPosition(Goal::RightHand, t->position());
        a->SetIKRotation(Goal::RightHand, t->rotation());
    } else {
        rightHandWeightTarget = 0;
    }
    // A non-positive duration moves the weights at once.
    const float step = duration > 0 ? engine::Time::deltaTime / duration : 1.0f;
    // With a duration of 2 and a frame of 0.1 s, each weight moves by 0.05.
    rightHandWeightCurrent = MoveTowards(rightHandWeightCurrent, rightHandWeightTarget, step);
    leftHandWeightCurrent = MoveTowards(leftHandWeightCurrent, leftHandWeightTarget, step);
    a->SetIKPositionWeight(Goal::RightHand, rightHandWeightCurrent);
    a->SetIKRotationWeight(Goal::RightHand, rightHandWeightCurrent);
    a->SetIKPositionWeight(Goal::LeftHand, leftHandWeightCurrent);
    a->SetIKRotationWeight(Goal::LeftHand, leftHandWeightCurrent);
}
