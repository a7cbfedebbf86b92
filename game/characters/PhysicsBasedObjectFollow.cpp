/*
 * Steers a rigid body to its target by correcting its velocity every fixed step until the
 * remaining time enters the dead zone. A flight begins in SetTargetAndBegin, called directly or
 * through AutoInit from Start or a bus event. That call also schedules Die, which completes the
 * flight if needed and destroys the object. A collision can suspend the steering in between.
 */
#include "game/characters/PhysicsBasedObjectFollow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace QZGameBase {

void PhysicsBasedObjectFollow::OnEnable() {
    ScriptBase::OnEnable();
    if (autoInit && initOn != EventName::Undefined) AddEvent(initOn, BUS_LISTENER(AutoInit));
}

void PhysicsBasedObjectFollow::Start() {
    // With a start event configured, OnEnable has bound AutoInit to it, so Start must not begin
    // the flight as well.
    if (autoInit && initOn == EventName::Undefined) AutoInit();
}

void PhysicsBasedObjectFollow::AutoInit(const engine::Boxed&) {
    SetTargetAndBegin({target}, timeRemaining, maxDistance, fixedTimeRemaining, containerRigidbody);
}

void PhysicsBasedObjectFollow::SetTargetAndBegin(std::vector<engine::Ref<engine::Transform>> stack, float time,
                                                 float maxDist, bool fixedTime,
                                                 engine::Ref<engine::Rigidbody> container) {
    targetStack = std::move(stack);
    maxDistance = maxDist;
    fixedTimeRemaining = fixedTime;
    timeRemaining = time;
    defaultTimeRemaining = time;
    containerRigidbody = container;
    // An empty stack leaves no target: FixedUpdate then does nothing, but Die is still scheduled
    // below.
    target = targetStack.empty() ? engine::Ref<engine::Transform>() : targetStack.front();
    if (!target) engine::Log::Warning("PhysicsBasedObjectFollow: " + DebugPath() + " has no target to fly to");

    // Without autoLifeTime the object lives at least as long as its flight: lifeTime 5 gives 5 for
    // a time of 2, and 8 for a time of 8.
    float life = autoLifeTime ? time : std::max(lifeTime, time);

    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->isKinematic = false;
    else engine::Log::Warning("PhysicsBasedObjectFollow: " + DebugPath() + " has no rigid body to steer");
    gameObject().SetActive(true);

    onSet.Invoke();
    isSimulated = true;
    Invoke("Die", life);
}

void PhysicsBasedObjectFollow::SetTimeRemaining(float time) {
    // Resets the base for easing too, whereas TemporaryAddTimeRemaining moves only the countdown.
    timeRemaining = time;
    defaultTimeRemaining = time;
}

void PhysicsBasedObjectFollow::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    engine::Transform* goal = target.Get();
    if (!isSimulated || !goal || !body) return;

    // Steering ends here and the body coasts on. isCompleted is shared with Complete and Die, so
    // onComplete fires once whichever comes first.
    if (timeRemaining <= deadZone) {
        if (!isCompleted) {
            isCompleted = true;
            onComplete.Invoke();
        }
        return;
    }

    glm::vec3 from = body->position();
    glm::vec3 to = goal->position();
    // Out of range, the step ends before the countdown, so no flight time is used up.
    if (glm::length(to - from) > maxDistance) return;

    // Eases the fraction of time left and scales it back to seconds: 1.5 of 3 s gives Ease(0.5) *
    // 3. The check avoids dividing by a zero default.
    float t = defaultTimeRemaining > 0
                  ? Easings::Ease(timeRemaining / defaultTimeRemaining, easing) * defaultTimeRemaining
                  : timeRemaining;
    if (t > 1e-6f) {
        float g = engine::Physics::gravity.y;
        glm::vec3 wanted;
        wanted.x = (to.x - from.x) / t;
        // Adds the climb that gravity will take back. With g = -10, heightModifier 1, t = 2 and a
        // level target this is 5 * 4 / 2 = 10 upwards.
        wanted.y = (to.y - from.y + heightModifier * (-0.5f * g) * t * t) / t;
        wanted.z = (to.z - from.z) / t;
        glm::vec3 correction = wanted - body->velocity();
        if (engine::Rigidbody* carrier = containerRigidbody.Get()) correction += carrier->velocity();
        body->AddForce(correction * forceModifier, engine::ForceMode::VelocityChange);
    }

    timeRemaining -= engine::Time::fixedDeltaTime;
    // Holds the countdown at its default, so each step aims a full flight time ahead. Extra time
    // still runs down first: 3 falls to a default of 2 and stays.
    if (fixedTimeRemaining && timeRemaining <= defaultTimeRemaining) timeRemaining = defaultTimeRemaining;

    if (lookAtTarget && glm::length(body->velocity()) > 0.0f) transform().LookAt(to);

    onPhysicsStep.Invoke();
}

void PhysicsBasedObjectFollow::OnCollisionEnter(const engine::Collision&) {
    if (!stopOnCollision) return;
    isSimulated = false;
    // One pause at a time: a contact during a pause starts it again, so the body always bounces
    // freely for the whole pause after its latest contact.
    StopRoutine(resume_);
    // With a pause of zero or less nothing resumes the steering, and it stays off until
    // SetTargetAndBegin runs again.
    if (stopOnCollisionForATime > 0) resume_ = StartRoutine(ResumeAfterContact(stopOnCollisionForATime));
}

engine::Routine PhysicsBasedObjectFollow::ResumeAfterContact(float seconds) {
    co_await engine::WaitSeconds(seconds);
    isSimulated = true;
}

void PhysicsBasedObjectFollow::Complete() {
    if (isCompleted) return;
    isCompleted = true;
    onComplete.Invoke();
}

void PhysicsBasedObjectFollow::Die() {
    Complete();
    engine::Object::Destroy(&gameObject());
}

REFLECT(PhysicsBasedObjectFollow,
        FIELDS(target, timeRemaining, fixedTimeRemaining, maxDistance, heightModifier, easing, forceModifier,
               containerRigidbody, deadZone, autoLifeTime, lifeTime, lookAtTarget, stopOnCollision,
               stopOnCollisionForATime, autoInit, initOn, onSet, onPhysicsStep, onComplete),
        METHODS(AutoInit, TemporaryAddTimeRemaining, SetTimeRemaining, Complete, Die), BASE(ScriptBase),
        OPTIONAL(target, containerRigidbody))

}  // namespace QZGameBase
