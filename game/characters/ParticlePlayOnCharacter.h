#pragma once
#include <glm/glm.hpp>

#include "engine/core/Boxed.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Keeps a particle effect on the heroine and bursts it each time she changes body.
class ParticlePlayOnCharacter : public ScriptBase {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> self;
    glm::vec3 offset{0.0f};
    bool passFirst = false;

    void OnEnable() override;
    void Update() override;
    void SetTarget(const engine::Boxed& payload);
};

}  // namespace QZGameBase
