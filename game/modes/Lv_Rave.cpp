/*
 * Gives the rave a dance and a ride on a carrier. MiniGame2 parents the heroine to the mount and
 * StartCarrying sets the carrier walking; StopMiniGame2 releases her and WalkAgain hands her back
 * to the runway.
 */
#include "game/modes/Lv_Rave.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"

REFLECT(Lv_Rave, BASE(LevelBaseDC), FIELDS(mountTarget, mountHuman, outPos),
        METHODS(MinGame1, MiniGame2, StopDance, StopMiniGame2))

void Lv_Rave::MinGame1() { CrossFadeCharacter("StepHipHopDance", 0.25f); }

void Lv_Rave::MiniGame2() {
    engine::Object* c = Character();
    engine::Transform* mount = mountTarget.Get();
    if (!c || !mount) return;
    backupPos = c->transform().position();
    c->transform().SetParent(mount);
    engine::Tweens::Move(c->transform(), mount->position(), 0.25f);
    SetRiding(true);
    CrossFadeCharacter("Sitting Clap", 0.25f);
    StartRoutine(StartCarrying());
}

engine::Routine Lv_Rave::StartCarrying() {
    // Matches her move onto the mount, so the carrier does not walk off before she is seated.
    co_await engine::WaitSeconds(0.25f);
    if (engine::Animator* a = mountHuman.Get()) {
        a->SetTrigger("Move");
        a->SetFloat("MoveSpeed", 0.5f);
    }
}

void Lv_Rave::StopDance() { CrossFadeCharacter("Catwalk Walking", 0.25f); }

void Lv_Rave::StopMiniGame2() {
    if (engine::Object* c = Character()) {
        if (engine::Transform* out = outPos.Get()) engine::Tweens::Move(c->transform(), out->position(), 0.25f);
        engine::Tweens::Rotate(c->transform(), {0, 180, 0}, 0.25f);
        c->transform().SetParent(nullptr);
    }
    CrossFadeCharacter("Catwalk Walking", 0.1f);
    StartRoutine(WalkAgain());
}

engine::Routine Lv_Rave::WalkAgain() {
    // Riding ends only after her quarter-second move and turn, because her own walking would
    // otherwise pull against them.
    co_await engine::WaitSeconds(0.25f);
    SetRiding(false);
}
