#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasFade;
class Human;

// The common base of the second series' level scripts: the scene's level number, the stage to
// resume at, the stage count, the curtain and the player character, and the stage row every level
// sets up when it starts. A subclass's wake reads the rewind and may change `stage` before that.
class LevelBase : public engine::Component {
public:
    // ---- set in the scene ----
    int level = 0;
    int stage = 0;  // stages already passed when the level starts
    int stageCount = 1;
    engine::Ref<CanvasFade> canvasFade;
    engine::Ref<Human> myGirl;

    // Sets up the stage row and begins the stage being played. An override calls it first, or
    // does both itself.
    void Start() override;
    // Lights the marks of the passed stages and advances the stage counter without reports.
    void SetStageUI();
};
