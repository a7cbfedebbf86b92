#pragma once
#include "engine/fx/ParticleSystem.h"
#include "game/modes/LevelBaseDC.h"

// The punk club: a jump into a guitar riff, then a guitar smashed on the stage.
class Lv_Punks : public LevelBaseDC {
public:
    engine::Ref<engine::Transform> guitar;
    engine::Ref<engine::ParticleSystem> musicLoopParticle, musicSingleParticle;
    engine::Ref<engine::Transform> guitarBreakTarget;
    engine::Ref<engine::ParticleSystem> guitarBreakParticle;
    glm::vec3 guitarDefScale{1.0f};  // the guitar's own size, taken at start

    void Start() override;
    void MiniGame1();
    void MiniGame2();

private:
    engine::Routine Riff();
    engine::Routine Smash();
    void ShowGuitar();
};
