/*
 * Each mini-game entry makes its onlooker admire the player, then triggers the body's animation.
 * The ball is not released there: ThrowBall does that in a call of its own. Scene references are
 * checked before use, so an unset one just drops its part of the show.
 */
#include "game/modes/Lv_Stadium.h"

#include <limits>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/PhysicsBasedObjectFollow.h"

REFLECT(Lv_Stadium, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, rugbyRunner, rugbyRunner2, ball, ballTarget),
        OPTIONAL(miniGame1Human, miniGame2Human), METHODS(MiniGame1Begin, MiniGame1, MiniGame2, ThrowBall))

void Lv_Stadium::MiniGame1Begin() {
    for (engine::Animator* runner : {rugbyRunner.Get(), rugbyRunner2.Get()})
        if (runner) runner->Play("RunHard");
}

void Lv_Stadium::MiniGame1() {
    Admire(miniGame1Human, 0);
    if (auto* a = CharacterAnimator()) a->SetTrigger("RugbyJump");
}

void Lv_Stadium::MiniGame2() {
    Admire(miniGame2Human, 0);
    if (auto* a = CharacterAnimator()) a->SetTrigger("ThrowBall");
}

void Lv_Stadium::ThrowBall() {
    engine::Transform* b = ball.Get();
    if (!b) return;
    // The ball's own object carries both the body and the follow component; without the latter,
    // the ball is only detached.
    engine::Object& o = b->gameObject();
    // A second throw flies the same body again rather than stacking another one.
    if (!o.GetComponent<engine::Rigidbody>()) o.AddComponent<engine::Rigidbody>();
    // Detached before the flight starts, so the old parent's movement no longer carries the ball
    // along.
    b->SetParent(nullptr);
    if (auto* follow = o.GetComponent<QZGameBase::PhysicsBasedObjectFollow>())
        follow->SetTargetAndBegin({ballTarget}, 1.5f, std::numeric_limits<float>::max(), false, nullptr);
}
