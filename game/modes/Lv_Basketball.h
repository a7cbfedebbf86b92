#pragma once
#include <functional>

#include "game/modes/LevelBaseDC.h"

// The basketball court: a dribble pose and a cartwheel for two fans.
class Lv_Basketball : public LevelBaseDC {
public:
    engine::Ref<engine::Object> miniGame1Human, miniGame2Human;

    void MiniGame1();
    void MiniGame2();

private:
    // Calls `apply` with t from 0, rising 4 per second, every frame for a quarter second, then with 1.
    engine::Routine Ramp(std::function<void(float)> apply);
};
