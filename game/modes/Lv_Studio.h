#pragma once
#include "engine/fx/ParticleSystem.h"
#include "game/modes/LevelBaseDC.h"

// The studio: a song at the microphone, then a guitar solo.
class Lv_Studio : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<engine::ParticleSystem> singerLoopParticle, singerSingleParticle;
    engine::Ref<engine::Transform> mic, guitar;
    glm::vec3 micDef{1.0f}, guitarDef{1.0f};  // the props' own sizes, taken at start

    void Start() override;
    void MiniGame1();
    void MiniGame2();
    void MiniGame2End();

private:
    engine::Routine Song();
    static void ShrinkAndHide(engine::Transform& prop, engine::Component& owner);
};
