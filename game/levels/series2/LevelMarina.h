#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class CanvasFade;
class Human;
class SimpleCanvasGroupFade;

// "Fail-Marina", after level 28's choice to swim: the two girls dive in, the sea police catch
// them in the water, and the failure is reported against level 28.
class LevelMarina : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> myGirl;
    engine::Ref<Human> otherGirl;
    engine::Ref<engine::Transform> girlSwimPos;
    engine::Ref<engine::Transform> friendSwimPos;
    engine::Ref<engine::Object> swimCam;
    engine::Ref<engine::Object> seaPolice;
    engine::Ref<SimpleCanvasGroupFade> policeBubble;
    engine::Ref<engine::Object> eventSystem;

    static constexpr float kFriendDiveDelay = 0.25f;
    static constexpr float kBlackDelay = 0.9f;
    static constexpr float kCryDelay = 0.5f;  // counted from the water part
    static constexpr float kFailDelay = 1.5f;

    void Start() override;
    void Part2();  // the water part

private:
    engine::Routine Dive();
    engine::Routine Caught();
};
