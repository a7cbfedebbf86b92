#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"

namespace QZGameBase {

// A spinning bottle: one rotation tween set up in the scene, started when it starts.
class TruthDareBottle : public engine::Component {
public:
    glm::vec3 eulerAngles{0.0f};
    float duration = 1;
    engine::RotateMode rotateMode = engine::RotateMode::Shortest;
    int loops = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Ease ease = engine::Ease::Linear;
    float delay = 0;

    void Start() override;
};

}  // namespace QZGameBase
