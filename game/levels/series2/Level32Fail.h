#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/levels/series2/LevelBase.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class SimpleCanvasGroupFade;

// Level 32's wolf: the boy speaks, a wolf comes into view, both panic and run, and the level is
// failed. A fail-ending scene: it sets up no stage of its own, so the failure counts against the
// level that led here.
class Level32Fail : public LevelBase {
public:
    // ---- set in the scene ----
    engine::Ref<Human> myBoy;
    engine::Ref<SimpleCanvasGroupFade> myBoyChatBubble;
    engine::Ref<engine::Object> wolfCam;
    engine::Ref<engine::Transform> escapeGirlTarget, escapeBoyTarget;
    engine::Ref<engine::Object> eventSystem;  // may stay empty

    void Start() override;

private:
    engine::Routine Run();
};
