#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// A bystander that runs after the heroine (or a given target) and keeps a set place by her,
// either carried by its run animation or by smooth position following.
class MoveToCatchWithAnim : public ScriptBase {
public:
    engine::Ref<engine::Animator> animator;
    glm::vec3 trackOffset{0.0f};  // in the target's own frame: right, up, forward
    glm::vec3 trackOffsetDefault{0.0f};
    float stopDistance = 0.5f;
    float delay = 0;
    bool constantTrack = false;
    bool catchEnabled = true;
    bool trackWithLerp = false;
    bool isActive = true;

    void Start() override;
    void OnEnable() override;

    void CatchAuto();
    void Catch(engine::Transform* target = nullptr);
    void CatchWithLerp(engine::Transform* target = nullptr);
    engine::Transform* GetTarget(engine::Transform* target) const;
    glm::vec3 GetTrackOffset(const engine::Transform& target) const;

    void DAGILIN(const engine::Boxed& payload = engine::Boxed());
    void TOPLASIN(const engine::Boxed& payload = engine::Boxed());
    void DURUN(const engine::Boxed& payload = engine::Boxed());

private:
    glm::vec3 PlaceOf(const engine::Transform& target) const { return target.position() + GetTrackOffset(target); }
    glm::vec3 AtOwnHeight(glm::vec3 p) const;
    float FlatDistance(const glm::vec3& p) const;
    void EnableBody();
    void SetMoveSpeed(float value);
    engine::Routine TurnThenChase(engine::Ref<engine::Transform> target, glm::vec3 place);
    engine::Routine Chase(engine::Ref<engine::Transform> target);
    engine::Routine SmoothChase(engine::Ref<engine::Transform> target);
    engine::Routine RestoreSpread();
};

}  // namespace QZGameBase
