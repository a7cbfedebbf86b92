#pragma once
#include "engine/core/Component.h"

// The director of the closing scene after the last level: after a pause the level counter
// moves on and the next scene of the cycle loads.
class EndScene : public engine::Component {
public:
    static constexpr float kPauseSeconds = 5.0f;
    void Start() override;

private:
    engine::Routine PassOn();
};
