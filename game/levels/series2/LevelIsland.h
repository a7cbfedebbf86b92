#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}
class Human;
class SimpleCanvasGroupFade;

// "Fail-Island", after level 31's choice to split up: night falls on the island, she is alone when
// the clown steps out of the trees, and the failure is reported against level 31.
class LevelIsland : public engine::Component {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myGirl;
    engine::Ref<SimpleCanvasGroupFade> myGirlBubble;
    engine::Ref<Human> clown;
    engine::Ref<engine::Object> clownCam;
    engine::Ref<engine::Object> eventSystem;

    static constexpr float kLineDelay = 0.75f;
    static constexpr float kClownDelay = 2;
    static constexpr float kFailDelay = 1.5f;

    void Start() override;

private:
    engine::Routine Run();
};
