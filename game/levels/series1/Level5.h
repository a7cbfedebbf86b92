#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}  // namespace engine
class CanvasFade;
class HandIKTarget;
class Human;
class SimpleTween;

// Level 5: she lets go of what she holds, takes the door's handle and pulls it shut.
class Level5 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 5;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<Human> activeHuman;  // not driven here
    engine::Ref<HandIKTarget> handIKTarget;
    engine::Ref<engine::Transform> doorHoldTarget;
    engine::Ref<SimpleTween> simpleTween;  // the door's swing, off until it closes
    engine::Ref<CanvasFade> canvasFade;

    static constexpr float kLetGoSeconds = 1.25f;
    static constexpr float kReachSeconds = 0.5f;
    static constexpr float kEndDelay = 0.25f;

    void Start() override;

    // ---- bound in the scene ----
    void Scene5CloseDoor(float delay);

private:
    bool closing_ = false;  // the door shuts once, so the level ends once

    engine::Routine CloseDoor(float delay);
};
