#pragma once
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

// Labels an energy-reward button with the energy a win with `multiplier` pays; again after the
// remote settings have had time to arrive.
class SetEnergyMultiplier : public QZGameBase::ScriptBase {
public:
    int multiplier = 1;
    static constexpr float kRelabelDelay = 2.5f;

    void Start() override;

private:
    void Label();
    engine::Routine RelabelLater();
};
