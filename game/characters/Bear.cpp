/*
 * Plays the bear's scenes as chains of position tweens, animator cross-fades and delayed calls.
 * Begin walks to a point and then runs Scare; SniffWalk leads to Sniff, which leads to LeaveGirl;
 * ChaseGirl moves in and starts its attack on a timer. Invoke takes its method by name, so
 * renaming one of those methods means changing the string too.
 */
#include "game/characters/Bear.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/shell/CommonAudio.h"

namespace QZGameBase {

void Bear::TurnTo(const glm::vec3& point, float seconds) {
    glm::vec3 flat = point;
    // The bear's own height replaces the point's, so it turns level instead of tilting up or down.
    flat.y = transform().position().y;
    engine::Tweens::LookAt(transform(), flat, seconds, engine::AxisConstraint::Y);
}

void Bear::CrossFade(const char* state, float transition, float offset) {
    // A bear without an animator still moves and turns; only the animation is skipped.
    if (auto* a = GetComponent<engine::Animator>()) a->CrossFade(state, transition, 0, offset);
}

void Bear::PlayIdleSound() {
    if (auto* s = GetComponent<engine::AudioSource>()) s->Play();
}

void Bear::Begin(engine::Transform* maGirl) {
    if (!maGirl) {
        engine::Log::Warning("Bear.Begin: no heroine given; the bear stays put");
        return;
    }
    engine::Transform* goal = beginMoveToPoint.Get();
    if (!goal) {
        engine::Log::Warning("Bear.Begin: " + DebugPath() + " has no beginMoveToPoint");
        return;
    }
    // She could be destroyed during the walk, and a raw pointer in the callback would dangle. The
    // Ref is read on arrival, and Scare does nothing if it gives null.
    engine::Ref<engine::Transform> girl(maGirl);
    TurnTo(maGirl->position(), 0.5f);
    CrossFade("Walk", 0.25f);
    engine::Tweens::Move(transform(), goal->position(), duration)
        .SetEase(engine::Ease::InSine)
        .OnComplete({this, [this, girl] { Scare(girl.Get()); }});
}

void Bear::Scare(engine::Transform* maGirl) {
    if (!maGirl) return;
    TurnTo(maGirl->position(), 0.5f);
    CrossFade("Scare", 0.25f);
    if (auto* look = maGirl->gameObject().GetComponent<HeadLookAt>()) {
        look->lookAtTargetChangeDuration = 0.15f;
        look->LookAt(engine::Boxed());
    }
}

void Bear::ScareSound() { CommonAudio::PlaySound(roarAudio, 1.0f); }

void Bear::SniffWalk(engine::Transform* maGirl) {
    engine::Transform* goal = sniffTarget.Get();
    if (!maGirl || !goal) {
        engine::Log::Warning("Bear.SniffWalk: " + DebugPath() + " needs the heroine and a sniffTarget");
        return;
    }
    PlayIdleSound();
    // The sound is cut after one second, however long sniffDuration makes the walk.
    Invoke("StopIdleSound", 1.0f);
    CrossFade("Walk", 0.25f);
    engine::Ref<engine::Transform> girl(maGirl);
    engine::Tweens::Move(transform(), goal->position(), sniffDuration)
        .SetEase(engine::Ease::InSine)
        .OnComplete({this, [this, girl] { Sniff(girl.Get()); }});
}

void Bear::Sniff(engine::Transform* maGirl) {
    // Unlike Scare, this goes on without her: only the turn is skipped, so the bear still sniffs
    // and then leaves.
    if (maGirl) TurnTo(maGirl->position(), 0.5f);
    CrossFade("Sniff", 0.25f);
    Invoke("LeaveGirl", 2.5f);
}

void Bear::LeaveGirl() {
    engine::Transform* goal = leaveGirlTarget.Get();
    CrossFade("Walk", 0.5f);
    if (!goal) {
        engine::Log::Warning("Bear.LeaveGirl: " + DebugPath() + " has no leaveGirlTarget");
        return;
    }
    TurnTo(goal->position(), 1.0f);
    engine::Tweens::Move(transform(), goal->position(), leaveGirlDuration)
        .SetEase(engine::Ease::InSine)
        .OnComplete({this, [this] { CrossFade("Sniff", 0.25f); }});
}

void Bear::StopIdleSound() {
    if (auto* s = GetComponent<engine::AudioSource>()) s->Stop();
}

void Bear::ChaseGirl(engine::Transform* target, float chaseDuration) {
    if (!target) {
        engine::Log::Warning("Bear.ChaseGirl: no target given; the bear stays put");
        return;
    }
    PlayIdleSound();
    CrossFade("Walk", 0.1f);
    TurnTo(target->position(), 1.0f);
    // Her position is read at the call, so the chase heads for where she stands now, not where she
    // runs to.
    glm::vec3 toTarget = target->position() - transform().position();
    float len = glm::length(toTarget);
    // Standing on the target gives a length near 0; the zero direction avoids dividing by it.
    glm::vec3 d = len < 1e-5f ? glm::vec3(0.0f) : toTarget / len;
    // Stops 2 units short of her: from x 0 towards x 10 the direction is 1 and the goal is 8.
    engine::Tweens::Move(transform(), target->position() - 2.0f * d, chaseDuration).SetEase(engine::Ease::InSine);
    // The attack starts halfway, while the bear is still moving: at 1.5 seconds of a 3-second
    // chase.
    StartRoutine(AttackAfter(chaseDuration * 0.5f));
}

engine::Routine Bear::AttackAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    CrossFade("Attack", 0.1f, 0.15f);
}

REFLECT(Bear, FIELDS(beginMoveToPoint, duration, sniffTarget, sniffDuration, leaveGirlTarget, leaveGirlDuration, roarAudio),
        METHODS(Begin, SniffWalk, Scare, ScareSound, Sniff, LeaveGirl, StopIdleSound),
        OPTIONAL(beginMoveToPoint, sniffTarget, leaveGirlTarget))

}  // namespace QZGameBase
