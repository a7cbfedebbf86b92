/*
 * Keeps a look weight and a look point and hands both to the animator on each IK pass. LookAt
 * swaps the target and sets where the glide starts; OnAnimatorIK then raises the weight while the
 * look is active and its target is live, and lowers it otherwise.
 */
#include "game/characters/HeadLookAt.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

REFLECT(HeadLookAt, FIELDS(lookAt, autoActivate, lookAtTargetChangeDuration, maxWeight, isActive),
        OPTIONAL(lookAt), METHODS(LookAtTo, LookAt, SetAutoActivate, SetMaxWeight, SetActive))

namespace {
// Share of a full change made in this frame; a duration of zero or less completes it at once.
float Rate(float duration) { return duration > 0 ? engine::Time::deltaTime / duration : 1.0f; }
}  // namespace

void HeadLookAt::OnEnable() {
    ScriptBase::OnEnable();
    animator = GetComponent<engine::Animator>();
    if (autoActivate) SetAutoActivate();
}

void HeadLookAt::Start() {
    if (lookAt) {
        lookAtTarget = lookAt;
        // The first look aims straight at its target with no glide, though its weight still fades
        // in from 0.
        lerp = 1;
        isActive = true;
    }
}

void HeadLookAt::SetAutoActivate() { AddEvent(QZGameBase::EventName::CharacterSetDC, BUS_LISTENER(LookAt)); }

void HeadLookAt::LookAtTo(engine::Animator* target) { LookAt(engine::Boxed(target)); }

void HeadLookAt::LookAt(const engine::Boxed& payload) {
    SetEnabled(true);
    engine::Transform* head = TargetLive() ? HeadOf(lookAtTarget.Get()) : nullptr;
    // Without a head to glide from, the new look starts where the new target is.
    if (head) {
        lerp = 0;
        // The glide starts at the old target's head, so this must be read before lookAtTarget is
        // replaced below.
        lastLookAtTargetPos = head->position();
    } else {
        lerp = 1;
    }
    lastSmoothLookTarget = lastLookAtTargetPos;
    engine::Animator* next = payload.As<engine::Animator>();
    // The payload may be an animator or an object carrying one; with neither, the target becomes
    // null and the look fades out.
    if (auto* o = payload.As<engine::Object>(); o && !next) next = o->GetComponent<engine::Animator>();
    lookAtTarget = next;
    isActive = true;
}

void HeadLookAt::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const float step = Rate(lookAtTargetChangeDuration);
    engine::Transform* head = TargetLive() ? HeadOf(lookAtTarget.Get()) : nullptr;
    if (isActive && TargetLive()) {
        lookAtWeight = std::min(maxWeight, lookAtWeight + step);
        a->SetLookAtWeight(lookAtWeight);
        if (head) a->SetLookAtPosition(SmoothLookPoint(head->position()));
    } else {
        lookAtWeight = std::max(0.0f, lookAtWeight - step);
        a->SetLookAtWeight(lookAtWeight);
        // While fading out, the look holds its last smoothed point instead of following the head.
        if (head) a->SetLookAtPosition(lastSmoothLookTarget);
    }
}

glm::vec3 HeadLookAt::SmoothLookPoint(const glm::vec3& point) {
    lerp = std::min(1.0f, lerp + Rate(lookAtTargetChangeDuration));
    // With lerp at 0.25, a glide from x = 0 to x = 4 looks at x = 1. The live head position is
    // passed in on each call, so a moving target is still met when lerp reaches 1.
    lastSmoothLookTarget = lastLookAtTargetPos + (point - lastLookAtTargetPos) * std::max(0.0f, lerp);
    return lastSmoothLookTarget;
}

bool HeadLookAt::TargetLive() const {
    engine::Animator* t = lookAtTarget.Get();
    return t && t->gameObject().activeInHierarchy();
}

engine::Transform* HeadLookAt::HeadOf(engine::Animator* a) {
    return a ? a->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
}
