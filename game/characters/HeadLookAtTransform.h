#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

// Turns a person's head towards any transform in the animator's IK pass; like HeadLookAt,
// but letting go twice as fast.
class HeadLookAtTransform : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Transform> lookAt;  // the first thing looked at, set in the scene
    float lookAtTargetChangeDuration = 1;
    float maxWeight = 1;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> lookAtTarget;
    bool isActive = false;
    float lookAtWeight = 0;
    glm::vec3 lastLookAtTargetPos{0.0f};
    float lerp = 1;

    void Awake() override;
    void Start() override;
    void OnAnimatorIK(int layer) override;

    void LookAtTo(engine::Transform* target);
    void LookAtTo(const engine::Boxed& target) { LookAt(target); }
    void LookAt(const engine::Boxed& payload);
    void SetMaxWeight(float weight) { maxWeight = weight; }
    void SetActive(bool active) { isActive = active; }

private:
    bool TargetLive() const;
};
