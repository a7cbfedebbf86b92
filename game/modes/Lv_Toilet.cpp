/*
 * Each mini-game clears its own smoke and then has its onlooker admire the player; the two share
 * no state and need no order.
 */
#include "game/modes/Lv_Toilet.h"

#include "engine/core/Reflection.h"

REFLECT(Lv_Toilet, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, smoke1, smoke2),
        OPTIONAL(miniGame1Human, miniGame2Human), METHODS(MiniGame1, MiniGame2))

void Lv_Toilet::ClearSmoke(const engine::Ref<engine::ParticleSystem>& smoke) {
    // Clearing also removes the puffs already in the air, which would otherwise linger.
    if (auto* s = smoke.Get()) s->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void Lv_Toilet::MiniGame1() {
    ClearSmoke(smoke1);
    Admire(miniGame1Human, 0);
}

void Lv_Toilet::MiniGame2() {
    ClearSmoke(smoke2);
    Admire(miniGame2Human, 0);
}
