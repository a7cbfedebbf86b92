/*
 * Drives a person through its animator: walks to a target, plays reactions, and handles the face
 * and tears. A walk runs in stages, from a delayed turn through a speed ramp, steering and the
 * arrival callbacks to a slow-down, and walkSerial_ tells a stage whether its walk is still the
 * current one. Many reactions first call StopRunningAnims, which clears the pose flags and the
 * crying effects, then set their own flag or trigger and turn to the target. Routines fetch the
 * animator again after a wait, because it may be gone by then.
 */
#include "game/characters/Human.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HeadLookAt.h"
#include "game/shell/CommonAudio.h"
#include "game/shell/RemoteConfig.h"

REFLECT(Human,
        FIELDS(trackDistance, moveTarget, girlyAmount, defaultTalkType, equalizeForwardOnTarget, onReachMoveTarget,
               beginMoveSpeed, beginAnimSpeed, beginDelay, isGirl, muteFootStep, eyelash, head, teeth, blendshapeIndex,
               happyBlendshapeIndex, cryParticle, onAnimKickEvent, onThrowEvent),
        OPTIONAL(moveTarget, eyelash, head, teeth, cryParticle),
        METHODS(StopMoving, ReturnToMovementState, SetGirly, FootStep, TalkTo, YellTo, Argue, SayHi, SayNo,
                HandGesture, Thankful, Panic, Punch, Knockout, Cry, Sad, Disappointed, Happy, Excited, Pick,
                LookAround, Sit, Kick, GetHit, GetUp, LowerBodySit, LowerBodySitDisable, StopRunningAnims, CryEffects,
                StopCryingEffects, HappyFace, SadFace, DefaultFace, AnimKick, ThrowEvent),
        METHOD_AS(MoveToSimple, void (Self::*)(const engine::Boxed&)), METHOD_AS(Pull, void (Self::*)(const engine::Boxed&)),
        METHOD_AS(Pulled, void (Self::*)(const engine::Boxed&)))

namespace {
constexpr float kTurnTime = 0.25f;
constexpr float kEqualizeTime = 0.5f;
constexpr float kRampRate = 4;              // "Speed" per second while speeding up
constexpr float kPassedCosine = 0.5f;       // 60 degrees off the starting heading
constexpr float kFootStepGap = 0.3f;        // seconds of game time between two footsteps
constexpr float kPulledAngle = 35;          // degrees to the side of the puller's facing
constexpr float kPulledTurnTime = 0.2f;
constexpr float kExcitedFade = 0.05f;
constexpr int kLowerBodyLayer = 1;
constexpr int kHitLayer = 2;

// Points closer than 1e-5 give a zero vector instead of a division by zero; Walk relies on this,
// since a zero direction has a dot product of 0 and so counts as arrived.
glm::vec3 DirectionOrZero(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    return length <= 1e-5f ? glm::vec3(0.0f) : d / length;
}
}  // namespace

void Human::Awake() {
    Anim();
    self = &transform();
}

// Looks the animator up on first use, so a call that comes before Awake works too. The result is
// null when the object has no animator, which callers must test.
engine::Animator* Human::Anim() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.Get();
}

void Human::Start() {
    // A target set in the scene makes the person walk from the start, with the begin values for
    // speed, animation speed and delay.
    if (moveTarget) MoveTo(moveTarget.Get(), beginMoveSpeed, false, beginDelay, nullptr, beginAnimSpeed, false);
    if (auto* a = Anim()) {
        a->SetFloat("Girly", girlyAmount);
        a->SetFloat("TalkType", defaultTalkType);
    }
}

// ---- walking ----

void Human::MoveTo(engine::Transform* target, float speed, bool useLowerBody, float delay, engine::Action onLocalComplete,
                   float animSpeed, bool forceNotEqualize) {
    if (!target) {
        engine::Log::Error(DebugPath() + ": MoveTo without a target; the person stays where it is");
        return;
    }
    // One walk at a time: the earlier walk's pending turn and its steering both end here, so
    // only this walk reports an arrival.
    turnTween_.Kill();
    StopRoutine(walkRoutine);
    walkRoutine = {};
    // Raised for each new walk and by StopMoving. A callback holding an older number knows that
    // its walk was replaced or stopped.
    const uint64_t serial = ++walkSerial_;

    WalkCall call{target, speed, useLowerBody, delay, std::move(onLocalComplete), animSpeed, forceNotEqualize};
    turnTween_ = engine::Tweens::LookAt(transform(), GetLookAt(target->position()), kTurnTime).SetDelay(delay);
    // Runs after the delay, so until then the person keeps its current pose. The speed ramp begins
    // together with the turn, not after it.
    turnTween_.OnStart({this, [this, speed, useLowerBody] {
        auto* a = Anim();
        // A walk on the lower body layer leaves the running pose alone, so the person can, for
        // example, go on talking while the legs walk.
        if (!useLowerBody) {
            if (a) a->SetTrigger("Move");
            StopRunningAnims();
        }
        // Root motion is what carries the person forward, and GetHit may have switched it off.
        if (a) a->applyRootMotion = true;
        StopRoutine(rampRoutine_);
        rampRoutine_ = StartRoutine(SpeedRamp(speed));
        if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    }});
    turnTween_.OnComplete({this, [this, call = std::move(call), serial]() mutable {
        if (serial != walkSerial_) return;
        walkRoutine = StartRoutine(Walk(std::move(call), serial));
        // A "Move" trigger still pending after the turn is dropped, so it cannot take effect later
        // on.
        if (auto* a = Anim()) a->ResetTrigger("Move");
    }});
}

void Human::MoveTo(engine::Transform* target, engine::Action onLocalComplete) {
    MoveTo(target, 0.5f, false, 0, std::move(onLocalComplete));
}

void Human::MoveTo(engine::Transform* target, bool forceNotEqualize) {
    MoveTo(target, 0.5f, false, 0, nullptr, 1, forceNotEqualize);
}

void Human::MoveToSimple(engine::Transform* target) { MoveTo(target); }

// Ends the walk at once, without the slow-down of an arrival and without calling the reach
// listeners, which stay registered for the next arrival.
void Human::StopMoving() {
    moveTarget = nullptr;
    turnTween_.Kill();
    StopRoutine(walkRoutine);
    walkRoutine = {};
    // A stopped person stays stopped: the ramp would otherwise raise "Speed" again.
    StopRoutine(rampRoutine_);
    rampRoutine_ = {};
    // Makes a Walk that is inside its arrival callbacks leave afterwards instead of going on to
    // its slow-down.
    ++walkSerial_;
    if (auto* a = Anim()) {
        a->SetFloat("Speed", 0);
        a->SetFloat("AnimSpeed", 1);
    }
}

void Human::ReturnToMovementState() {
    if (auto* a = Anim()) a->SetTrigger("Move");
}

// The callback serves one arrival: Walk empties the event before calling its listeners. Add it
// again for a later walk.
void Human::AddToReachEvent(engine::Action callback) {
    onReachMoveTarget.AddListener(this, [callback = std::move(callback)] { callback(); }, "reach");
}

// Replaces the whole event, including listeners added through AddToReachEvent.
void Human::SetOnReachEvent(engine::SceneEvent<> event) { onReachMoveTarget = std::move(event); }

void Human::SetGirly(float rate) {
    if (auto* a = Anim()) a->SetFloat("Girly", rate);
}

// Takes the person's own height so that it turns without tilting: standing at height 1, a target
// at (3, 5, 2) becomes (3, 1, 2).
glm::vec3 Human::GetLookAt(const glm::vec3& position) const {
    return {position.x, transform().position().y, position.z};
}

void Human::FootStep() {
    if (muteFootStep) return;
    // After a step at 10.0 s, a call at 10.2 s is dropped and one at 10.4 s plays. The time is
    // stored only when a sound plays, so muted calls do not delay the next step.
    if (engine::Time::time - footStepSafetyTime < kFootStepGap) return;
    if (!CommonAudio::IsActive()) return;
    engine::Transform* spine = Anim() ? Anim()->GetBoneTransform(engine::HumanBodyBones::Spine) : nullptr;
    CommonAudio::PlayFootStep(spine ? spine->position() : transform().position());
    footStepSafetyTime = engine::Time::time;
}

engine::Routine Human::SpeedRamp(float speed) {
    auto* a = Anim();
    if (!a) co_return;
    float current = a->GetFloat("Speed");
    // Only raises the value: from 0 to 0.5 takes an eighth of a second, while a "Speed" already at
    // or above the wanted one is left as it is.
    while (current < speed) {
        co_await engine::EndOfFrame{};
        a = Anim();
        if (!a) co_return;
        current = std::min(speed, current + kRampRate * engine::Time::deltaTime);
        a->SetFloat("Speed", current);
    }
}

engine::Routine Human::Walk(WalkCall call, uint64_t serial) {
    engine::Transform& me = transform();
    // The heading is taken once, after the turn, and stays fixed. Steering changes the facing each
    // frame, so the current forward could not show that the target has been passed.
    const glm::vec3 heading = me.forward();
    float headingTest = 1;
    float weight = Anim() ? Anim()->GetLayerWeight(kLowerBodyLayer) : 0;

    // The legs layer blends in (or out) before steering begins.
    if (call.useLowerBody) {
        // The weight changes by 1 per second, so a full blend takes a second, with the speed ramp
        // already running.
        while (weight < 1) {
            weight += engine::Time::deltaTime;
            if (auto* a = Anim()) a->SetLayerWeight(kLowerBodyLayer, std::min(weight, 1.0f));
            co_await engine::EndOfFrame{};
        }
    } else {
        while (weight > 0) {
            weight -= engine::Time::deltaTime;
            if (auto* a = Anim()) a->SetLayerWeight(kLowerBodyLayer, std::max(weight, 0.0f));
            co_await engine::EndOfFrame{};
        }
    }
    if (auto* a = Anim()) {
        // Sets the exact end weight, also when the layer was there already and neither loop ran.
        a->SetLayerWeight(kLowerBodyLayer, call.useLowerBody ? 1.0f : 0.0f);
        a->SetFloat("AnimSpeed", call.animSpeed);
    }

    bool arrived = true;
    while (true) {
        // The target can be destroyed during the walk, so it is read again each frame. A lost
        // target skips the arrival callbacks but still slows the person down.
        engine::Transform* target = call.target.Get();
        if (!target) {
            engine::Log::Warning(DebugPath() + ": the walk's target is gone; the person stops");
            arrived = false;
            break;
        }
        // headingTest starts at 1, so the first pass goes by distance alone. Later, a person who
        // steps over the target between two frames sees it behind, with a cosine near -1, and
        // stops instead of circling. A target that itself moves more than 60 degrees off the
        // starting heading ends the walk in the same way.
        if (headingTest <= kPassedCosine || glm::distance(me.position(), target->position()) <= trackDistance) break;
        me.LookAt(GetLookAt(target->position()));
        headingTest = glm::dot(DirectionOrZero(me.position(), target->position()), heading);
        co_await engine::EndOfFrame{};
    }

    if (arrived) {
        engine::Transform* target = call.target.Get();
        // Looking at a point two units ahead of the target, not at the target, leaves the person
        // facing roughly the way the target faces.
        if (equalizeForwardOnTarget && !call.forceNotEqualize)
            engine::Tweens::LookAt(me, GetLookAt(target->position() + 2.0f * target->forward()), kEqualizeTime);
        // Listeners added while these run belong to the next arrival, so take this one's out first.
        engine::SceneEvent<> reached = std::move(onReachMoveTarget);
        onReachMoveTarget = engine::SceneEvent<>();
        // The caller's own callback runs before the shared listeners, so a listener it adds to the
        // event waits for the next arrival.
        if (call.onLocalComplete) call.onLocalComplete();
        reached.Invoke();
        if (serial != walkSerial_) co_return;  // a callback started another walk or stopped this one
    }

    // Root motion carries the person on while it slows down.
    float speed = call.speed;
    // The speed falls by 1 per second from the walk's own speed, so a walk at 0.5 takes half a
    // second to stop.
    while (speed > 0) {
        speed = std::max(0.0f, speed - engine::Time::deltaTime);
        if (auto* a = Anim()) a->SetFloat("Speed", speed);
        co_await engine::EndOfFrame{};
    }
    if (auto* a = Anim()) {
        a->SetFloat("Speed", 0);
        a->SetFloat("AnimSpeed", 1);
    }
}

// ---- reactions ----

void Human::Turn(engine::Transform* target, float duration) {
    // Reactions may be called without a target; the animation then plays with no turn.
    if (!target) return;
    engine::Tweens::LookAt(transform(), GetLookAt(target->position()), duration);
}

void Human::TalkTo(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) {
        a->SetBool("Talk", true);
        // A random talk type varies the gesture from one conversation to the next, and easing it
        // in avoids a jump in the blend.
        StartRoutine(AnimFloatAuto("TalkType", engine::Random::Range(0.0f, 1.0f)));
    }
    Turn(target, kTurnTime);
}

void Human::YellTo(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetBool("Yell", true);
    Turn(target, kTurnTime);
}

void Human::Argue(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetBool("Argue", true);
    Turn(target, kTurnTime);
}

void Human::SayHi(engine::Transform* target) {
    SetSadShapes(0);
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("Hi");
    Turn(target, kTurnTime);
}

void Human::SayNo(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("No");
    Turn(target, kTurnTime);
}

void Human::HandGesture(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("Hand");
    Turn(target, kTurnTime);
}

void Human::Thankful(engine::Transform* target) {
    SetSadShapes(0);
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("Thankful");
    Turn(target, kTurnTime);
}

void Human::Panic(engine::Transform* target) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("Panic");
    // Must follow StopRunningAnims, which resets the face shapes.
    SadFaceShapes();
    Turn(target, kTurnTime);
}

void Human::Punch(engine::Transform*) {
    StopRunningAnims();
    // With ReviewMode on, the running poses still end but no punch is played.
    if (*RemoteConfig::ReviewMode) return;
    if (auto* a = Anim()) a->SetTrigger("Punch");
}

void Human::Knockout() {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetTrigger("Knockout");
}

void Human::Pull(engine::Transform* target) {
    StopRunningAnims();
    Turn(target, kTurnTime);
    if (auto* a = Anim()) a->SetTrigger("Pull");
}

void Human::Pulled(engine::Transform* source) {
    if (auto* a = Anim()) a->SetTrigger("Pulled");
    if (!source) return;
    // Turns the puller's forward by 35 degrees about the vertical: a forward of (0, 0, 1) becomes
    // about (0.57, 0, 0.82). The pulled person ends up facing nearly the same way as the puller.
    glm::vec3 d = glm::angleAxis(glm::radians(kPulledAngle), glm::vec3(0, 1, 0)) * source->forward();
    engine::Tweens::LookAt(transform(), GetLookAt(transform().position() + 2.0f * d), kPulledTurnTime);
}

void Human::Cry() {
    // A second cry keeps the tears and the sound that already run instead of starting them again.
    if (isCrying) ClearRunningBools();
    else StopRunningAnims();
    // The flags are cleared above, "Cry" among them, so it has to be set after that.
    if (auto* a = Anim()) a->SetBool("Cry", true);
    CryEffects();
    DisableHeadLookAt();
}

// Gives the face, tears and sound of crying without the "Cry" pose.
void Human::Sad() { CryEffects(); }

// Changes only the pose and the face: no tears start, and other running poses are not cleared.
void Human::Disappointed() {
    if (auto* a = Anim()) a->SetBool("Sad", true);
    SadFaceShapes();
}

void Human::Happy() {
    if (auto* a = Anim()) a->SetBool("Happy", true);
    SetSadShapes(0);
}

void Human::Excited() {
    if (auto* a = Anim()) a->CrossFade("Excited", kExcitedFade);
    SetSadShapes(0);
}

void Human::Pick() {
    if (auto* a = Anim()) a->SetTrigger("Pick");
}

void Human::LookAround() {
    if (auto* a = Anim()) a->SetBool("LookAround", true);
}

void Human::Sit(bool val) {
    StopRunningAnims();
    if (auto* a = Anim()) a->SetBool("Sit", val);
}

void Human::Kick(bool kick) {
    StopRunningAnims();
    auto* a = Anim();
    // SoftFightEnabled is tested first, so the soft fight plays even with ReviewMode on;
    // ReviewMode only blocks the plain kick.
    if (*RemoteConfig::SoftFightEnabled) {
        if (a) a->SetBool("SoftFight", kick);
        if (kick) DisableHeadLookAt();
    } else if (!*RemoteConfig::ReviewMode) {
        if (a) a->SetBool("Kick", kick);
    }
}

void Human::GetHit() {
    if (auto* a = Anim()) {
        // Root motion stays off after the hit, through GetUp as well, until the next walk's turn
        // begins. The hit layer stays at full weight until GetUp.
        a->applyRootMotion = false;
        a->SetLayerWeight(kHitLayer, 1);
        a->SetTrigger("GetHit");
    }
    CryEffects();
}

void Human::GetUp() {
    StopRunningAnims();
    if (auto* a = Anim()) {
        a->SetLayerWeight(kHitLayer, 0);
        a->SetTrigger("GetUp");
    }
}

void Human::LookAt(engine::Transform* target, float duration) { Turn(target, duration); }

void Human::LowerBodySit() { StartRoutine(LowerBodySitRoutine()); }

void Human::LowerBodySitDisable(float duration) { StartRoutine(LowerBodyStandRoutine(duration)); }

// Also resets the face, so a reaction that wants a certain expression must set it after this call.
void Human::StopRunningAnims() {
    ClearRunningBools();
    StopCryingEffects();
}

void Human::ClearRunningBools() {
    if (auto* a = Anim()) {
        // A new pose held by a bool belongs in this list if other reactions are to end it. "Kick"
        // and "SoftFight" are not in it; Kick(false) ends them.
        for (const char* name : {"Talk", "Yell", "Cry", "Sit", "LookAround", "Sad", "Argue", "Happy"}) a->SetBool(name, false);
    }
}

// Moves a parameter by 1 per second from either side: 0.2 to 0.7 takes about half a second. The
// value ends within one frame's step of the target. The name is taken by value because the routine
// outlives the call.
engine::Routine Human::AnimFloatAuto(std::string param, float target) {
    auto* a = Anim();
    if (!a) co_return;
    float value = a->GetFloat(param);
    while (value < target) {
        value += engine::Time::deltaTime;
        if (auto* live = Anim()) live->SetFloat(param, value);
        co_await engine::EndOfFrame{};
    }
    while (value > target) {
        value -= engine::Time::deltaTime;
        if (auto* live = Anim()) live->SetFloat(param, value);
        co_await engine::EndOfFrame{};
    }
}

engine::Routine Human::LowerBodySitRoutine() {
    auto* a = Anim();
    if (!a) co_return;
    float weight = a->GetLayerWeight(kLowerBodyLayer);
    // Starts the sitting clip from its beginning before the layer gains weight, so the legs blend
    // into that pose over up to a second.
    a->Play("Sit", kLowerBodyLayer, 0);
    while (weight < 1) {
        weight = std::min(1.0f, weight + engine::Time::deltaTime);
        if (auto* live = Anim()) live->SetLayerWeight(kLowerBodyLayer, weight);
        co_await engine::EndOfFrame{};
    }
}

engine::Routine Human::LowerBodyStandRoutine(float duration) {
    auto* a = Anim();
    if (!a) co_return;
    float weight = a->GetLayerWeight(kLowerBodyLayer);
    // A non-positive duration stands up at once rather than dividing by zero.
    while (weight > 0) {
        // The rate is one full weight per duration: from 0.5 with a duration of 2, the legs are
        // free after one second.
        weight = duration > 0 ? std::max(0.0f, weight - engine::Time::deltaTime / duration) : 0.0f;
        if (auto* live = Anim()) live->SetLayerWeight(kLowerBodyLayer, weight);
        co_await engine::EndOfFrame{};
    }
}

// ---- face and effects ----

void Human::SetSadShapes(float value) {
    // The eyelash mesh uses its shape 0, while head and teeth share blendshapeIndex. A missing
    // mesh or an index out of its range is skipped, so a person without these shapes simply shows
    // no change.
    if (auto* m = eyelash.Get(); m && m->blendShapeCount() > 0) m->SetBlendShapeWeight(0, value);
    for (engine::SkinnedMesh* m : {head.Get(), teeth.Get()})
        if (m && blendshapeIndex >= 0 && blendshapeIndex < m->blendShapeCount()) m->SetBlendShapeWeight(blendshapeIndex, value);
}

void Human::SetHappyShapes(float value) {
    for (engine::SkinnedMesh* m : {head.Get(), teeth.Get()})
        if (m && happyBlendshapeIndex >= 0 && happyBlendshapeIndex < m->blendShapeCount())
            m->SetBlendShapeWeight(happyBlendshapeIndex, value);
}

// Full sadness is 100 on the blend shape scale. The happy shape is cleared with it so that the two
// do not mix.
void Human::SadFaceShapes() {
    SetSadShapes(100);
    SetHappyShapes(0);
}

void Human::DisableHeadLookAt() {
    // HeadLookAt then fades its weight out rather than snapping the head back, and stays off until
    // it is activated again.
    if (auto* look = GetComponent<HeadLookAt>()) look->isActive = false;
}

void Human::CryEffects() {
    // Effects already running are kept, so a repeated call does not restart the particles or the
    // sound.
    if (isCrying) return;
    SadFaceShapes();
    // The crying sound goes with the tears: a person without a particle system gets the sad face
    // only, yet still counts as crying.
    if (auto* tears = cryParticle.Get()) {
        tears->Play();
        CommonAudio::PlayCry(isGirl);
    }
    isCrying = true;
}

// Clears both face shapes even when the person was not crying, and lowers isCrying so that the
// next cry starts its effects anew.
void Human::StopCryingEffects() {
    SetSadShapes(0);
    SetHappyShapes(0);
    if (auto* tears = cryParticle.Get()) tears->Stop();
    isCrying = false;
}

void Human::HappyFace(float) { SetSadShapes(0); }

void Human::SadFace(float) { SadFaceShapes(); }

void Human::DefaultFace() {
    SetSadShapes(0);
    SetHappyShapes(0);
}

// Unlike the reach event, this one is not emptied before it runs, so its listeners serve each
// kick.
void Human::AnimKick() { onAnimKickEvent.Invoke(); }

void Human::ThrowEvent() { onThrowEvent.Invoke(); }
