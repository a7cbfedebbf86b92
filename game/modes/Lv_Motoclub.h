#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/modes/LevelBaseDC.h"

class HandIKTarget;

// The motor club: the heroine gets on a motorbike, rides off, pulls a wheelie for an admirer
// and gets off at the next stretch.
class Lv_Motoclub : public LevelBaseDC {
public:
    engine::Ref<engine::Transform> girlSitTarget, motorBike, motorMoveTarget, bikeOutTarget;
    engine::Ref<engine::Object> miniGame1Human;
    std::vector<engine::Ref<HandIKTarget>> ikTargets;
    engine::Tween bikeTweener;  // the ride, once it has begun

    void MiniGame1();
    void MiniGame2();
    void MotorStop();

    bool rideExists() const { return rideExists_; }

private:
    void SetHands(float weight);
    engine::Routine Mount();
    engine::Routine GetOff();

    bool rideExists_ = false;
};
