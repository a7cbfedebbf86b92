#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace QZGameBase {

// A stone pushed by physics moves straight to its target at a steady speed.
class stonemove : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float speed = 1;

    void Update() override;
};

}  // namespace QZGameBase
