#pragma once
#include <glm/glm.hpp>

#include "engine/core/Boxed.h"
#include "engine/core/Transform.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// The crown on the heroine's head while popularity is full; it moves with her to a new body.
class Crown : public ScriptBase {
public:
    engine::Ref<engine::Transform> crown;
    glm::vec3 localPos{0.0f};
    glm::vec3 localRot{0.0f};
    bool shown = false;

    void OnEnable() override;
    void ShowCrown(const engine::Boxed& payload = engine::Boxed());
    void HideCrown(const engine::Boxed& payload = engine::Boxed());
    void CharSet(const engine::Boxed& payload = engine::Boxed());

private:
    // The current body's head bone, or null when it has no animator or no head.
    static engine::Transform* HeroineHead();
    void PutOn(engine::Transform& head);
};

}  // namespace QZGameBase
