#pragma once
#include <limits>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Easing.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Flies a rigid body on a ballistic arc so that it lands on a (possibly moving) target when the
// flight time runs out: every fixed step it re-aims the body's velocity.
class PhysicsBasedObjectFollow : public ScriptBase {
public:
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::Transform>> targetStack;  // only the front is flown to
    engine::Ref<engine::Rigidbody> rb;
    float timeRemaining = 0;
    float defaultTimeRemaining = 0;
    bool fixedTimeRemaining = false;
    float maxDistance = std::numeric_limits<float>::max();
    float heightModifier = 1;
    Easing easing = Easing::Linear;
    float forceModifier = 1;
    engine::Ref<engine::Rigidbody> containerRigidbody;
    float deadZone = 0.1f;
    bool autoLifeTime = false;
    float lifeTime = 5;
    bool lookAtTarget = false;
    bool stopOnCollision = true;
    float stopOnCollisionForATime = 1;
    bool autoInit = false;
    EventName initOn = EventName::Undefined;
    engine::SceneEvent<> onSet;
    engine::SceneEvent<> onPhysicsStep;
    engine::SceneEvent<> onComplete;
    bool isSimulated = false;
    bool isCompleted = false;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetTargetAndBegin(std::vector<engine::Ref<engine::Transform>> stack, float time, float maxDist,
                           bool fixedTime = false, engine::Ref<engine::Rigidbody> container = nullptr);
    void AutoInit(const engine::Boxed& payload = engine::Boxed());
    void TemporaryAddTimeRemaining(float add) { timeRemaining += add; }
    void SetTimeRemaining(float time);
    void Complete();
    void Die();

private:
    engine::Routine ResumeAfterContact(float seconds);
    engine::RoutineHandle resume_;
};

}  // namespace QZGameBase
