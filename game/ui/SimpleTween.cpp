/*
 * Moves, turns and scales an object from a begin pose to an end pose, and lets a player turn
 * another by dragging. SimpleTween builds all its tweens in OnEnable, through the Rigidbody if
 * asked to and through the Transform otherwise, and its position tween also drives the point
 * events. ObjectRotate splits its work: touch events compute targetAngles, and FixedUpdate hands
 * them to the Rigidbody.
 */
#include "game/ui/SimpleTween.h"

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/PhysicsTweens.h"
#include "engine/tween/TransformTweens.h"

using engine::Boxed;
using QZGameBase::EventName;

// The settings shared by the tweens built in OnEnable; the delayed rotation sets its own, since
// its delay has already passed.
engine::Tween& SimpleTween::Configure(engine::Tween& t) const {
    return t.SetDelay(delay).SetEase(ease).SetLoops(loopCount, loopType);
}

void SimpleTween::OnEnable() {
    if (!end) return;
    if (!parentTransform.get()) parentTransform = engine::Ref<engine::Transform>(&engine::Object::Create("SimpleTweenObjects")->transform());
    engine::Transform* container = parentTransform.get().Get();
    engine::Transform& self = transform();
    // A re-enable starts over rather than stacking a second set of animations.
    for (auto& t : tweens_) t.Kill();
    tweens_.clear();

    // Without a begin marker the object starts from the pose it has now.
    engine::Transform* from = begin ? begin.Get() : &self;
    if (from != &self) {
        from->gameObject().SetActive(false);
        from->SetParent(container);
    }
    // The markers are hidden and moved to the container, so one that was a child of the moving
    // object does not travel along with it.
    end->gameObject().SetActive(false);
    end->SetParent(container);

    // The object takes the start pose before the tweens are made, as they run from wherever it
    // stands.
    if (trackPosition) self.SetPosition(from->position());
    if (trackRotation) self.SetRotation(from->rotation());
    if (trackScale) self.localScale = from->localScale;

    engine::Transform& to = *end;
    // With destroyAfterRun the animations outlive the component: their callbacks belong to the
    // object then, and the point callbacks keep a copy of their events.
    engine::Entity* owner = destroyAfterRun ? static_cast<engine::Entity*>(&gameObject()) : static_cast<engine::Entity*>(this);
    engine::Rigidbody* body = useRigidBody ? GetComponent<engine::Rigidbody>() : nullptr;
    // Seconds to skip at the start: a duration of 2 with startFrom 0.25 begins 0.5 s in.
    float jump = duration * startFrom;
    if (body) {
        // Kinematic, so that forces and gravity do not pull against the tween.
        body->isKinematic = true;
        if (trackPosition) {
            position_ = moveYOnly ? engine::Tweens::MoveY(*body, to.position().y, duration)
                                  : engine::Tweens::Move(*body, to.position(), duration);
            tweens_.push_back(Configure(position_));
        }
        if (trackRotation) {
            engine::Tween r = engine::Tweens::Rotate(*body, to.eulerAngles(), duration);
            Configure(r).Goto(jump, true);
            tweens_.push_back(r);
        }
    } else {
        if (trackPosition) {
            position_ = moveYOnly ? engine::Tweens::MoveY(self, to.position().y, duration)
                                  : engine::Tweens::Move(self, to.position(), duration);
            Configure(position_);
            float at = jump;
            engine::Tween handle = position_;
            // The jump waits until the tween plays, unlike the scale tween below, which jumps as
            // soon as it is built.
            position_.OnPlay({owner, [handle, at]() mutable {
                if (at > 0) handle.Goto(at, true);
            }});
            tweens_.push_back(position_);
        }
        if (trackRotation) RotateAfterDelay(owner);
    }
    if (trackScale) {
        engine::Tween s = engine::Tweens::Scale(self, to.localScale, duration);
        Configure(s).Goto(jump, true);
        tweens_.push_back(s);
    }
    if (!tweenEvents.empty() && position_) {
        engine::Tween handle = position_;
        // The last update of a finite run reports every loop completed: it is the end of the last one.
        const int loops = loopCount;
        const float length = duration;
        auto loopState = [handle, loops, length] {
            int done = handle.CompletedLoops();
            float t = handle.Elapsed();
            // With 3 loops of 2 s the last update reports 3 loops done; this turns it into loop
            // index 2 at 2 s. Left at 3 it would count as odd, and CheckTweenEvents would read the
            // points from the wrong end.
            if (loops > 0 && done >= loops) {
                done = loops - 1;
                t = length;
            }
            return std::pair<int, float>(done, t);
        };
        if (destroyAfterRun) {
            // The fired flags are kept in this shared copy too, so single-fire points still work
            // after the component is gone.
            auto events = std::make_shared<std::vector<TweenEvent>>(tweenEvents);
            engine::Transform* moved = &self;
            position_.OnUpdate({owner, [events, moved, loopState] {
                auto [done, t] = loopState();
                CheckTweenEvents(*events, *moved, done, t);
            }});
        } else {
            position_.OnUpdate({this, [this, loopState] {
                auto [done, t] = loopState();
                CheckTweenEvents(done, t);
            }});
        }
    }
    // Comes last, because everything above still uses the component's fields.
    if (destroyAfterRun) engine::Object::Destroy(this);
}

void SimpleTween::RotateAfterDelay(engine::Entity* owner) {
    // A timer tween rather than a routine, so it still runs once the component is gone.
    engine::Transform* self = &transform();
    engine::Ref<engine::Transform> target = end;
    engine::Object* object = &gameObject();
    const float length = duration, jump = duration * startFrom;
    const engine::Ease curve = ease;
    const int loops = loopCount;
    const engine::LoopType type = loopType;
    auto timer = std::make_shared<float>(0.0f);
    // The animated number means nothing in itself; the tween is there for its length and its
    // completion. A negative delay counts as zero.
    engine::Tween wait = engine::Tweens::To<float>(
        owner, [timer] { return *timer; }, [timer](float v) { *timer = v; }, 1.0f, std::max(delay, 0.0f));
    engine::Ref<SimpleTween> me(this);
    wait.SetEase(engine::Ease::Linear).OnComplete({owner, [me, self, target, object, length, jump, curve, loops, type] {
        // The end marker may be gone, or the object switched off, by the time the delay is over.
        if (!target || !object->activeInHierarchy()) return;
        // The end rotation is read here, after the delay, so a marker turned in the meantime is
        // followed.
        engine::Tween r = engine::Tweens::RotateQuaternion(*self, target->rotation(), length);
        r.SetEase(curve).SetLoops(loops, type).Goto(jump, true);
        // A component still alive records the tween, so the next OnEnable can kill it with the
        // others.
        if (SimpleTween* alive = me.Get()) alive->tweens_.push_back(r);
    }});
    tweens_.push_back(wait);
}

void SimpleTween::CheckTweenEvents(int completedLoops, float elapsed) {
    CheckTweenEvents(tweenEvents, transform(), completedLoops, elapsed);
}

void SimpleTween::CheckTweenEvents(std::vector<TweenEvent>& events, engine::Transform& self, int completedLoops, float elapsed) {
    bool odd = completedLoops % 2 == 1;
    for (TweenEvent& e : events) {
        // Going back on a back-and-forth loop the point is read from the other end.
        float threshold = odd ? 1.0f - e.tweenPosition : e.tweenPosition;
        // The sign turns one comparison into two: 1 asks whether elapsed is above the threshold,
        // -1 whether it is below. fireIfBigger gives 1 on even loops and -1 on odd ones.
        float s = (odd != !e.fireIfBigger) ? -1.0f : 1.0f;
        bool passed = s * threshold < s * elapsed;
        if (e.singleFire) {
            if (e.isFired) {
                // A fired point stays locked until elapsed is back on the other side of the
                // threshold; it is then armed again, but cannot fire in that same update.
                if (!(s * threshold > s * elapsed)) continue;
                e.isFired = false;
            }
            if (passed) {
                e.isFired = true;
                e.tweenEvent.Invoke(&self);
            }
        } else if (passed) {
            // Without singleFire the event is invoked on every update past the point, not once.
            e.tweenEvent.Invoke(&self);
        }
    }
}

void SimpleTween::OnCollisionEnter(const engine::Collision& collision) {
    if (collisionEvents.empty() || !collision.gameObject) return;
    // Contacts with objects of other tags are ignored.
    if (!collision.gameObject->CompareTag("Player") && !collision.gameObject->CompareTag("Opponent")) return;
    for (auto& e : collisionEvents) e.Invoke(&transform());
}

REFLECT(SimpleTween::TweenEvent, FIELDS(tweenEvent, tweenPosition, singleFire, fireIfBigger, isFired))
REFLECT(SimpleTween, FIELDS(begin, end, trackPosition, trackRotation, trackScale, duration, delay, startFrom, loopType,
                            loopCount, ease, useRigidBody, moveYOnly, destroyAfterRun, tweenEvents, collisionEvents),
        OPTIONAL(begin))

// ---- ObjectRotate ----

void ObjectRotate::Start() {
    rotateRB = GetComponent<engine::Rigidbody>();
    rotateTransform = &transform();
    // Hold the pose it has until the first drag, rather than snapping to no rotation.
    targetAngles = transform().eulerAngles();
    // Brings angles into the signed range that the symmetric limits need: 350 becomes -10.
    for (float& a : {std::ref(targetAngles.x), std::ref(targetAngles.y), std::ref(targetAngles.z)})
        if (a > 180.0f) a -= 360.0f;
}

void ObjectRotate::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::TouchBegin, BUS_LISTENER(RotateBegin));
    AddEvent(EventName::TouchHold, BUS_LISTENER(Rotate));
    AddEvent(disableOn, BUS_LISTENER(DisableThis));
}

glm::vec3 ObjectRotate::PointerPoint() const {
    engine::Camera* cam = engine::Camera::main();
    glm::vec2 screen = engine::Input::pointerPosition();
    if (!cam) return glm::vec3(screen, 0.0f);
    glm::vec3 at = rotateTransform ? rotateTransform->position() : glm::vec3(0.0f);
    // Projecting at the object's own distance from the camera makes a drag measure world units
    // near the object.
    float depth = glm::distance(cam->transform().position(), at);
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

// Sets the reference point for a new drag; without it the first Rotate would measure from where
// the last one ended.
void ObjectRotate::RotateBegin(const Boxed&) { currentPos = PointerPoint(); }

glm::vec3 ObjectRotate::StepAngles(glm::vec3 angles, glm::vec3 d, float f) const {
    glm::vec3 v = useForwardForVerticalAxis ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Movement along the chosen vertical axis tilts around x; sideways movement turns around y, or
    // around z with rotateWithZ.
    float pitch = rotateSpeed * f * glm::dot(d, v);
    float turn = -rotateSpeed * f * glm::dot(d, glm::vec3(1, 0, 0));
    glm::vec3 step = rotateWithZ ? glm::vec3(pitch, 0, turn) : glm::vec3(pitch, turn, 0);
    float length = glm::length(step);
    // Shortens the step but keeps its direction: with maxSpeed 2.5 a step of (3, 4, 0), length 5,
    // becomes (1.5, 2, 0).
    if (length > maxSpeed) step *= maxSpeed / length;
    glm::vec3 target = angles + step;
    // Wrapped before the clamp: with a limit of 45, 355 has to become -5, or it would be clamped
    // to 45 and swing to the other side.
    for (int i = 0; i < 3; ++i)
        if (target[i] > 180.0f) target[i] -= 360.0f;
    return {std::clamp(target.x, -verticalLimit, verticalLimit), std::clamp(target.y, -horizontalLimit, horizontalLimit),
            std::clamp(target.z, -horizontalLimit, horizontalLimit)};
}

void ObjectRotate::Rotate(const Boxed&) {
    glm::vec3 point = PointerPoint();
    glm::vec3 d = point - currentPos;
    // Moves the reference along, so each hold event counts just the movement since the one before.
    currentPos = point;
    glm::vec3 angles = rotateTransform ? rotateTransform->eulerAngles() : glm::vec3(0.0f);
    targetAngles = StepAngles(angles, d, engine::Time::deltaTime);
}

void ObjectRotate::FixedUpdate() {
    // Runs on the physics step and repeats the last target, so the body holds its pose between
    // drags. Without a Rigidbody nothing turns.
    if (rotateRB) rotateRB->MoveRotation(engine::EulerToQuat(targetAngles));
}

void ObjectRotate::DisableThis(const Boxed&) { SetEnabled(false); }

REFLECT(ObjectRotate, BASE(QZGameBase::ScriptBase),
        FIELDS(rotateSpeed, maxSpeed, verticalLimit, horizontalLimit, rotateWithZ, useForwardForVerticalAxis, disableOn))
