#pragma once
#include "game/modes/LevelBaseDC.h"

// The stadium: a rugby jump past two runners and a long throw of the ball.
class Lv_Stadium : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<engine::Animator> rugbyRunner, rugbyRunner2;
    engine::Ref<engine::Transform> ball, ballTarget;

    void MiniGame1Begin();
    void MiniGame1();
    void MiniGame2();
    // Reached from the throw animation through the body's throw relay.
    void ThrowBall();
};
