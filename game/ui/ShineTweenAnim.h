#pragma once
#include "engine/core/Component.h"

// A slow endless pulse of tilt, size and transparency for a shine image.
class ShineTweenAnim : public engine::Component {
public:
    void Start() override;
};
