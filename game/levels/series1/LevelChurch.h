#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class Human;
class SimpleCanvasGroupFade;

// "Church": the heroine walks into the church, finds nobody, and the level fails.
class LevelChurch : public engine::Component {
public:
    // set in the scene
    engine::Ref<Human> maGirl;
    engine::Ref<engine::Transform> target;
    engine::Ref<SimpleCanvasGroupFade> girlBubble;
    engine::Ref<engine::Object> vcam2;
    engine::Ref<engine::Object> eventSystem;

    static constexpr float kFailDelay = 2;

    void Start() override;
    void NothingHere();  // she has reached `target`

private:
    engine::Routine SwitchOn();
    engine::Routine FailLater();
    bool arrived = false;
};
