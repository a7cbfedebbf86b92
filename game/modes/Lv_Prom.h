#pragma once
#include "game/modes/LevelBaseDC.h"

// The prom: two dates won over while their partners look on in disbelief.
class Lv_Prom : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<QZGameBase::OtherHuman> disbeliefGirl1, disbeliefGirl2;

    // The scene passes a point; it is not needed.
    void MiniGame1(const engine::Boxed& target = engine::Boxed());
    void MiniGame2(const engine::Boxed& target = engine::Boxed());
};
