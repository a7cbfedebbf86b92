#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Object;
}
class CanvasFade;
class SimpleCanvasGroupFade;

// Level 15: a few seconds of cut-scene. Two cameras take over, the heroine says her line and the
// next level loads by itself; no choice, no failure.
class Level15 : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 15;
    int stage = 0;
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<SimpleCanvasGroupFade> maGirlBubble;
    engine::Ref<engine::Object> cam2;  // carries a VirtualCamera
    engine::Ref<engine::Object> cam3;

    static constexpr float kFirstCamDelay = 0.25f;
    static constexpr float kPanSeconds = 2.5f;
    static constexpr float kSecondCamDelay = 2.5f;
    static constexpr float kLineDelay = 1;
    static constexpr float kBlackDelay = 1.5f;

    void Start() override;

private:
    engine::Routine Play();
};
