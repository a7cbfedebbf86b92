#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/characters/BoundTransform.h"

// Pulls one or both hands onto target transforms in the animator's IK pass, easing each hand's
// weight towards what is wanted so a hand never snaps on or off.
class HandIKTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> leftHandTarget;
    engine::Ref<engine::Transform> rightHandTarget;
    float startWeight = 0;
    float duration = 1;  // seconds for a full 0-to-1 change

    engine::Ref<engine::Animator> animator;
    float leftHandWeightTarget = 0;
    float rightHandWeightTarget = 0;
    float leftHandWeightCurrent = 0;
    float rightHandWeightCurrent = 0;

    void Start() override;
    void OnAnimatorIK(int layer) override;

    void SetWeight(float target);
    void SetLeftHand(engine::Transform* target) { leftHandTarget = target; }
    void SetRightHand(engine::Transform* target) { rightHandTarget = target; }
    // Scene bindings pass an object where a transform is meant.
    void SetLeftHand(const engine::Boxed& target) { SetLeftHand(BoundTransform(target)); }
    void SetRightHand(const engine::Boxed& target) { SetRightHand(BoundTransform(target)); }
};
