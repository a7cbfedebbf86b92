#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace QZGameBase {

// A turning ferris wheel that a level can stop.
class FerrisWheel : public engine::Component {
public:
    float speed = 1;
    glm::vec3 axis{0, 0, 1};
    bool isWorking = true;
    engine::Ref<engine::Transform> self;

    void Start() override { self = &transform(); }
    void Update() override;
    void Stop() { isWorking = false; }
};

}  // namespace QZGameBase
