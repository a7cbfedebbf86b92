#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "framework/ScriptBase.h"

// The runway's end: the reward floors the heroine walks over. She stops on the floor her
// popularity reaches, and that floor's multiplier ends the run.
class Lv_Common : public QZGameBase::ScriptBase {
public:
    // One pair per floor, lowest first: its unlit and its lit look.
    std::vector<engine::Ref<engine::Object>> floorsOff, floorsOn;

    void OnEnable() override;

    void SetLimoCam();
    void SetEndCam();
    // Bound to each floor's waypoint with the floor's lower bound (0, 0.2, ... 0.8).
    void SetMultiplierFloor(float val);

    // The floor a lower bound names, and the multiplier a popularity pays.
    static int FloorIndex(float val);
    static bool StopsOn(float popularity, float val);
    static int Multiplier(float popularity);

    bool stopped() const { return stopped_; }

private:
    void Failed(const engine::Boxed& payload);
    void Revived(const engine::Boxed& payload);
    void SetFloorLit(int index, bool lit);
    engine::Routine Stop(int n);

    bool stopped_ = false;  // the run has ended on a floor: later floors change nothing
    bool failed_ = false;   // the meter ran out on the way
};
