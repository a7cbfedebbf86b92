#pragma once
#include "game/modes/LevelBaseDC.h"

// The wizarding school: a levitation spell and a door thrown open by magic.
class Lv_Wizarding : public LevelBaseDC {
public:
    engine::Ref<engine::Transform> flyObj, doorObj;
    glm::vec3 doorAngles{0.0f};
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;
    engine::Ref<QZGameBase::OtherHuman> disbeliefGirl1, disbeliefGirl2;

    void MiniGame1();
    void MiniGame2();

private:
    engine::Routine Levitate();
    engine::Routine OpenDoor();
};
