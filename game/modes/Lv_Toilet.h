#pragma once
#include "engine/fx/ParticleSystem.h"
#include "game/modes/LevelBaseDC.h"

// The school toilets: two smokers who put out their smoke at the sight of her.
class Lv_Toilet : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<engine::ParticleSystem> smoke1, smoke2;

    void MiniGame1();
    void MiniGame2();

private:
    static void ClearSmoke(const engine::Ref<engine::ParticleSystem>& smoke);
};
