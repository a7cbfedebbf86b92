/*
 * Carries the heroine through a motorbike ride. MiniGame1 seats her and Mount starts the bike a
 * quarter second later; MiniGame2 tilts the bike and speeds the ride up; MotorStop levels the
 * bike, and GetOff slows the ride and sets her down. The later steps depend on rideExists_, which
 * Mount sets once the ride's tween exists.
 */
#include "game/modes/Lv_Motoclub.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/HumanDressCode.h"

REFLECT(Lv_Motoclub, BASE(LevelBaseDC),
        FIELDS(girlSitTarget, motorBike, motorMoveTarget, bikeOutTarget, miniGame1Human, ikTargets),
        OPTIONAL(bikeOutTarget, miniGame1Human), METHODS(MiniGame1, MiniGame2, MotorStop))

void Lv_Motoclub::SetHands(float weight) {
    for (const auto& target : ikTargets)
        if (HandIKTarget* t = target.Get()) t->SetWeight(weight);
}

void Lv_Motoclub::MiniGame1() {
    engine::Object* c = Character();
    engine::Transform* seat = girlSitTarget.Get();
    // Nothing is changed unless every piece is there, so she is never left half mounted.
    if (!c || !seat || !motorBike || !motorMoveTarget) return;
    SetRiding(true);
    if (auto* body = CharacterBody()) body->SimpleIdle(true);
    c->transform().SetParent(seat);
    engine::Tweens::Move(c->transform(), seat->position(), 0.25f);
    StartRoutine(Mount());
}

engine::Routine Lv_Motoclub::Mount() {
    // As long as her move to the seat, so the bike sets off once she is on it.
    co_await engine::WaitSeconds(0.25f);
    engine::Transform* bike = motorBike.Get();
    engine::Transform* to = motorMoveTarget.Get();
    if (!bike || !to) co_return;
    SetHands(1);
    glm::vec3 point = to->position();
    // The target takes the bike's own height, which keeps the bike from climbing or sinking and
    // from pitching as it turns.
    point.y = bike->position().y;
    engine::Tweens::LookAt(*bike, point, 0.5f);
    bikeTweener = engine::Tweens::Move(*bike, point, 12).SetEase(engine::Ease::OutSine);
    rideExists_ = true;
}

void Lv_Motoclub::MiniGame2() {
    engine::Transform* bike = motorBike.Get();
    if (!rideExists_ || !bike) return;
    glm::vec3 e = bike->eulerAngles();
    engine::Ref<engine::Object> admirer = miniGame1Human;
    // Only the pitch changes; the current yaw and roll are passed back in.
    engine::Tweens::Rotate(*bike, {-25, e.y, e.z}, 1)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete({this, [admirer] { Admire(admirer, 0); }});
    // At double speed, 8 seconds left of the ride pass in 4.
    bikeTweener.SetTimeScale(2);
}

void Lv_Motoclub::MotorStop() {
    if (engine::Transform* bike = motorBike.Get())
        engine::Tweens::Rotate(*bike, {0, 180, 0}, 0.5f).SetEase(engine::Ease::InOutBack);
    StartRoutine(GetOff());
}

engine::Routine Lv_Motoclub::GetOff() {
    co_await engine::WaitSeconds(0.5f);
    if (!rideExists_) co_return;
    bikeTweener.SetTimeScale(0.4f);
    engine::Transform* out = bikeOutTarget.Get();
    // With no place to get off she stays parented to the seat and in the riding state, while the
    // ride goes on at the slower speed.
    if (!out) {
        engine::Log::Info("bike out target is missing, next level begin point can be assigned!");
        co_return;
    }
    SetRiding(false);
    if (auto* body = CharacterBody()) body->SimpleIdle(false);
    if (engine::Object* c = Character()) {
        // Detached before the move, so the bike, still rolling, does not drag her along.
        c->transform().SetParent(nullptr);
        engine::Tweens::Move(c->transform(), out->position(), 0.25f);
    }
    SetHands(0);
}
