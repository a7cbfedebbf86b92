#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// The guards' guns: every gun fires once before any fires again. A shot flies from the gun to
// its target and is kept for the gun's next shot.
class SquidFireController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> guns;  // inactive shot objects at the guns
    std::vector<engine::Ref<engine::Transform>> selectionList;

    static constexpr float kShotSeconds = 0.4f;

    // Fires a shot at `target`; returns the world angles that turn the target to face that gun.
    glm::vec3 FireTo(engine::Transform& target);

private:
    engine::Object* ShotFor(engine::Transform& gun);
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Object>>> shots;
};
