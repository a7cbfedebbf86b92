#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/core/Reflection.h"
#include "framework/ScriptBase.h"

// Turns a person's head towards another person's head in the animator's IK pass, fading the
// look in and out and gliding from one person to the next.
class HeadLookAt : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Animator> lookAt;  // the first person looked at, set in the scene
    bool autoActivate = false;             // turn to the dress-code character when it announces itself
    float lookAtTargetChangeDuration = 1;
    float maxWeight = 1;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> lookAtTarget;
    bool isActive = false;
    float lookAtWeight = 0;
    glm::vec3 lastLookAtTargetPos{0.0f};
    float lerp = 1;
    glm::vec3 lastSmoothLookTarget{0.0f};

    void OnEnable() override;
    void Start() override;
    void OnAnimatorIK(int layer) override;

    void LookAtTo(engine::Animator* target);
    void LookAt(const engine::Boxed& payload);
    void SetAutoActivate();
    void SetMaxWeight(float weight) { maxWeight = weight; }
    void SetActive(bool active) { isActive = active; }

private:
    static engine::Transform* HeadOf(engine::Animator* a);
    bool TargetLive() const;
    glm::vec3 SmoothLookPoint(const glm::vec3& point);
};
