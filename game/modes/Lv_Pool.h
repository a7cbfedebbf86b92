#pragma once
#include "engine/fx/ParticleSystem.h"
#include "game/modes/LevelBaseDC.h"

// The pool: a splash where the heroine dives in, and two admirers by the water.
class Lv_Pool : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<engine::ParticleSystem> waterP;

    void OnEnable() override;
    void MiniGame1();
    void MiniGame2();
    void PlayParticle(const engine::Boxed& payload = engine::Boxed());

private:
    engine::Routine Splash(float delay);
};
