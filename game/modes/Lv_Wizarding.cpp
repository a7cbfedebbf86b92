/*
 * Both mini-games start a casting animation and leave the result to a routine, so the calls return
 * at once. Each routine waits for the gesture, moves its object for half a second, and only then
 * lets the onlookers react.
 */
#include "game/modes/Lv_Wizarding.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HumanDressCode.h"

REFLECT(Lv_Wizarding, BASE(LevelBaseDC),
        FIELDS(flyObj, doorObj, doorAngles, miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2),
        OPTIONAL(miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2), METHODS(MiniGame1, MiniGame2))

void Lv_Wizarding::MiniGame1() {
    if (auto* body = CharacterBody()) body->CastSpell(true);
    StartRoutine(Levitate());
}

engine::Routine Lv_Wizarding::Levitate() {
    // Counted from the cast: the object rises at 1.35 seconds and the reactions follow at 1.85.
    co_await engine::WaitSeconds(1.35f);
    if (engine::Transform* f = flyObj.Get()) {
        engine::Tweens::MoveY(*f, 10, 0.5f).SetEase(engine::Ease::OutCirc);
        // The Animator is optional; an object without one still rises.
        if (auto* a = f->gameObject().GetComponent<engine::Animator>()) a->SetBool("Floating", true);
    }
    co_await engine::WaitSeconds(0.5f);
    Disbelief(disbeliefGirl1);
    Admire(miniGame1Human, 0);
}

void Lv_Wizarding::MiniGame2() {
    if (auto* body = CharacterBody()) body->CastSpell(false);
    StartRoutine(OpenDoor());
}

engine::Routine Lv_Wizarding::OpenDoor() {
    co_await engine::WaitSeconds(1.6f);
    if (engine::Transform* d = doorObj.Get()) engine::Tweens::LocalRotate(*d, doorAngles, 0.5f);
    // As long as the door's turn, so the reactions come at 2.1 seconds, with the door open.
    co_await engine::WaitSeconds(0.5f);
    Disbelief(disbeliefGirl2);
    Hearts(disbeliefGirl2, 0);
    Admire(miniGame2Human, 0);
}
