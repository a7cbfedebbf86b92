/*
 * Makes a character run to a place beside a moving target, in one of two ways. Catch turns the
 * body and lets the animator's run carry it, with Chase correcting the heading and then settling
 * into the target's direction. CatchWithLerp moves the transform itself and derives the animation
 * speed from the distance covered. Both paths recompute the place from trackOffset as they go, so
 * the bus events that widen or restore the offset act on a chase already under way.
 */
#include "game/characters/MoveToCatchWithAnim.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/HeadLookAt.h"

namespace QZGameBase {

void MoveToCatchWithAnim::Start() {
    animator = GetComponent<engine::Animator>();
    // Keeps the scene's offset so RestoreSpread has a value to return to after a dive has widened
    // it.
    trackOffsetDefault = trackOffset;
}

void MoveToCatchWithAnim::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::Dive, BUS_LISTENER(DAGILIN));
    AddEvent(EventName::Undive, BUS_LISTENER(TOPLASIN));
    AddEvent(EventName::PlayerWin, BUS_LISTENER(DURUN));
}

// An explicit target wins; otherwise the current heroine is used. The result is null when there is
// neither, and callers must check for that.
engine::Transform* MoveToCatchWithAnim::GetTarget(engine::Transform* target) const {
    if (target) return target;
    engine::Object* heroine = CharacterSetter::CurrentChar->Get();
    return heroine ? &heroine->transform() : nullptr;
}

glm::vec3 MoveToCatchWithAnim::GetTrackOffset(const engine::Transform& target) const {
    // The offset turns with the target: (1, 0, -2) means one unit to its right and two behind it,
    // whichever way it faces.
    return target.right() * trackOffset.x + target.up() * trackOffset.y + target.forward() * trackOffset.z;
}

glm::vec3 MoveToCatchWithAnim::AtOwnHeight(glm::vec3 p) const {
    p.y = transform().position().y;
    return p;
}

// Measured at the bystander's own height, so a place set above or below the target (a raised
// offset) can still be reached.
float MoveToCatchWithAnim::FlatDistance(const glm::vec3& p) const {
    return glm::length(AtOwnHeight(p) - transform().position());
}

void MoveToCatchWithAnim::EnableBody() {
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
}

void MoveToCatchWithAnim::SetMoveSpeed(float value) {
    if (engine::Animator* a = animator.Get()) a->SetFloat("MoveSpeed", value);
}

void MoveToCatchWithAnim::CatchAuto() {
    if (trackWithLerp) CatchWithLerp(nullptr);
    else Catch(nullptr);
    if (auto* look = GetComponent<HeadLookAt>()) look->SetAutoActivate();
}

void MoveToCatchWithAnim::Catch(engine::Transform* target) {
    if (!catchEnabled) return;
    engine::Transform* t = GetTarget(target);
    if (!t) {
        engine::Log::Warning("MoveToCatchWithAnim: " + DebugPath() + " has nobody to catch");
        return;
    }
    // Detached from its parent so that a moving parent doesn't drag the body along during the
    // chase.
    transform().SetParent(nullptr);
    // The place is fixed at this moment, so the first turn aims at where it was before the delay;
    // Chase works with the live place.
    StartRoutine(TurnThenChase(t, PlaceOf(*t)));
}

engine::Routine MoveToCatchWithAnim::TurnThenChase(engine::Ref<engine::Transform> target, glm::vec3 place) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // The target may have been destroyed during the delay.
    if (!target) co_return;
    engine::Tween turn = engine::Tweens::LookAt(transform(), AtOwnHeight(place), 0.5f, engine::AxisConstraint::Y);
    co_await turn.Completion();
    StartRoutine(Chase(target));
}

engine::Routine MoveToCatchWithAnim::Chase(engine::Ref<engine::Transform> target) {
    while (target) {
        engine::Tweens::LookAt(transform(), AtOwnHeight(PlaceOf(*target)), 0.35f, engine::AxisConstraint::Y);
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Move");
        // Waits as long as the turn tween lasts, so the per-frame LookAt below doesn't compete
        // with it.
        co_await engine::WaitSeconds(0.35f);
        if (!target) co_return;
        EnableBody();
        transform().LookAt(AtOwnHeight(PlaceOf(*target)));
        float speed = 0.6f;

        // Coming from in front of the target it keeps running until it faces the target's way.
        auto stillChasing = [&] {
            if (!target || !isActive) return false;
            bool facingAgainst = glm::dot(transform().forward(), target->forward()) < 0.0f;
            // With stopDistance 0.5, a runner 0.3 away still goes on while its forward points
            // against the target's; it settles once the two no longer oppose each other.
            return facingAgainst || FlatDistance(PlaceOf(*target)) > stopDistance;
        };
        while (stillChasing()) {
            transform().LookAt(AtOwnHeight(PlaceOf(*target)));
            SetMoveSpeed(speed);
            co_await engine::NextFrame();
        }

        glm::quat from = transform().rotation();
        float progress = 0;
        bool restart = false;
        while (target) {
            // Progress grows by one per second, so the body takes a second to turn into the
            // target's heading and then keeps matching it each frame.
            progress = std::min(1.0f, progress + engine::Time::deltaTime);
            glm::vec3 fwd = target->forward();
            fwd.y = 0;
            // A target facing straight up or down leaves no horizontal direction, and normalizing
            // a zero vector would give an invalid rotation.
            if (glm::length(fwd) > 1e-5f)
                transform().SetRotation(glm::slerp(from, engine::LookRotation(glm::normalize(fwd)), progress));
            // Falls from 0.6 to 0 in 0.15 s, so the run stops well before the turn is complete.
            speed = std::max(0.0f, speed - 4.0f * engine::Time::deltaTime);
            SetMoveSpeed(speed);
            // The restart distance is ten times the stopping one, for example 5 against 0.5, which
            // keeps the runner from flickering between running and standing.
            if (constantTrack && FlatDistance(PlaceOf(*target)) >= 10.0f * stopDistance) {
                restart = true;
                break;
            }
            co_await engine::NextFrame();
        }
        if (!restart) co_return;
    }
}

void MoveToCatchWithAnim::CatchWithLerp(engine::Transform* target) {
    if (!catchEnabled || !gameObject().activeInHierarchy()) return;
    engine::Transform* t = GetTarget(target);
    if (!t) {
        engine::Log::Warning("MoveToCatchWithAnim: " + DebugPath() + " has nobody to catch");
        return;
    }
    // The routine writes the position itself; root motion would add a second movement on top.
    if (engine::Animator* a = animator.Get()) a->applyRootMotion = false;
    transform().SetParent(nullptr);
    StartRoutine(SmoothChase(t));
}

engine::Routine MoveToCatchWithAnim::SmoothChase(engine::Ref<engine::Transform> target) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Move");
    EnableBody();
    glm::vec3 last = transform().position();
    float moveSpeed = -1;
    while (isActive && target) {
        co_await engine::NextFrame();
        if (!target) break;
        if (!isActive) break;
        float dt = engine::Time::deltaTime;
        // Closes a share of the remaining gap per frame: 4% at 0.02 s. The cap at 1 prevents
        // overshooting the place on a frame longer than half a second.
        float f = std::min(1.0f, 2.0f * dt);
        glm::vec3 pos = transform().position();
        glm::vec3 place = AtOwnHeight(PlaceOf(*target));
        transform().SetPosition(pos + (place - pos) * f);
        glm::vec3 fwd = transform().forward() + (target->forward() - transform().forward()) * f;
        if (glm::length(fwd) > 1e-5f) transform().SetRotation(engine::LookRotation(glm::normalize(fwd)));
        glm::vec3 now = transform().position();
        // Speed comes from the real displacement since the last frame, and a zero frame time
        // counts as standing still instead of dividing by zero.
        float v = dt > 0 ? glm::length(now - last) / dt : 0.0f;
        last = now;
        // Maps squared speed to the range -0.25 to 0.75: v = 10 gives about 0.08, and anything
        // above roughly 17.3 gives 0.75. Below about 3.9 the result is under -0.2 and is replaced
        // by -1, the value the run also winds down to at the end.
        moveSpeed = std::min(v * v, 300.0f) / 300.0f - 0.25f;
        if (moveSpeed < -0.2f) moveSpeed = -1;
        SetMoveSpeed(moveSpeed);
    }
    if (engine::Animator* a = animator.Get()) moveSpeed = a->GetFloat("MoveSpeed");
    // Eases the parameter down by 2 per second after the chase ends, so going from 0.75 to -1
    // takes just under 0.9 s.
    while (moveSpeed > -1.0f) {
        moveSpeed = std::max(-1.0f, moveSpeed - 2.0f * engine::Time::deltaTime);
        SetMoveSpeed(moveSpeed);
        co_await engine::NextFrame();
    }
}

// Multiplies the current sideways offset, so a second Dive before the restore widens it again: 1
// becomes 3, then 9.
void MoveToCatchWithAnim::DAGILIN(const engine::Boxed&) { trackOffset.x *= 3.0f; }

void MoveToCatchWithAnim::TOPLASIN(const engine::Boxed&) { StartRoutine(RestoreSpread()); }

engine::Routine MoveToCatchWithAnim::RestoreSpread() {
    co_await engine::WaitSeconds(2.5f);
    trackOffset.x = trackOffsetDefault.x;
}

// Ends SmoothChase's following loop, after which it winds down, and moves a running Chase on to
// its settling phase.
void MoveToCatchWithAnim::DURUN(const engine::Boxed&) { isActive = false; }

REFLECT(MoveToCatchWithAnim, BASE(ScriptBase),
        FIELDS(trackOffset, stopDistance, delay, constantTrack, catchEnabled, trackWithLerp, isActive),
        METHODS(CatchAuto, Catch, CatchWithLerp, DAGILIN, TOPLASIN, DURUN))

}  // namespace QZGameBase
