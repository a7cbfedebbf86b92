#pragma once
#include "engine/core/Component.h"

// Gives a button the shared click sound and, for choice buttons, spends one energy per press.
class ButtonClick : public engine::Component {
public:
    bool spendEnergy = true;  // set in the scene

    void Start() override;
    void OnClick();
};
