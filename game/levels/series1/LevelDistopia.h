#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}
class Human;
class SimpleCanvasGroupFade;

// "Distopia": a hundred years later the heroine finds nothing left, cries, and the level fails.
class LevelDistopia : public engine::Component {
public:
    // set in the scene
    engine::Ref<Human> maGirl;
    engine::Ref<engine::Object> cam;
    engine::Ref<SimpleCanvasGroupFade> chatBubble;
    engine::Ref<engine::Object> eventSystem;

    static constexpr float kBubbleDelay = 2.5f;
    static constexpr float kCryDelay = 0.5f;
    static constexpr float kFailDelay = 1.25f;

    void Start() override;

private:
    engine::Routine Run();
};
