/*
 * Plays two matching scenes in which a girl shows disbelief and hearts while her date admires the
 * heroine.
 */
#include "game/modes/Lv_Prom.h"

#include "engine/core/Reflection.h"
#include "game/characters/HeadLookAt.h"
#include "game/characters/OtherHuman.h"

REFLECT(Lv_Prom, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2),
        OPTIONAL(miniGame1Human, miniGame2Human, disbeliefGirl1, disbeliefGirl2), METHODS(MiniGame1, MiniGame2))

void Lv_Prom::MiniGame1(const engine::Boxed&) {
    Disbelief(disbeliefGirl1);
    Hearts(disbeliefGirl1, 0);
    Admire(miniGame1Human, 0);
}

void Lv_Prom::MiniGame2(const engine::Boxed&) {
    Disbelief(disbeliefGirl2);
    Hearts(disbeliefGirl2, 0);
    // Only the second girl also turns her head to the heroine, and only if she has the component
    // for it.
    if (auto* girl = disbeliefGirl2.Get())
        if (auto* look = girl->GetComponent<HeadLookAt>()) look->LookAtTo(CharacterAnimator());
    Admire(miniGame2Human, 0);
}
