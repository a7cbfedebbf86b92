#pragma once
#include "game/modes/LevelBaseDC.h"

// The rave: a hip-hop step, then a ride on a dancer's shoulders, clapping.
class Lv_Rave : public LevelBaseDC {
public:
    engine::Ref<engine::Transform> mountTarget;
    engine::Ref<engine::Animator> mountHuman;
    engine::Ref<engine::Transform> outPos;
    glm::vec3 backupPos{0.0f};  // where she stood when she got on

    // The scenes bind the first mini-game by this name.
    void MinGame1();
    void MiniGame2();
    void StopDance();
    void StopMiniGame2();

private:
    engine::Routine StartCarrying();
    engine::Routine WalkAgain();
};
