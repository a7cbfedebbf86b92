#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"
#include "framework/EventName.h"
#include "framework/ScriptBase.h"

namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine

// On each of its bus events, flies a copy of an icon from the screen point over `Position` to
// its target and takes the target's scale on the way.
class CollectableUIAnim : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Object> source;
    engine::Ref<engine::Transform> target;
    glm::vec3 beginScale{1.0f};
    std::vector<QZGameBase::EventName> playOn;
    float delay = 0.2f;
    float duration = 0.5f;

    engine::Ref<engine::Camera> mainCamera;

    // The world point copies start from.
    static inline engine::ProcessStatic<glm::vec3> Position{glm::vec3(0.0f)};

    void OnEnable() override;
    void Start() override;
    void PlayAnim(const engine::Boxed& o);
};
