/*
 * Gives level scripts a default start that sets up the stage row before beginning the stage;
 * `canvasFade` and `myGirl` may stay unset in a scene.
 */
#include "game/levels/series2/LevelBase.h"

#include "engine/core/Reflection.h"
#include "game/characters/Human.h"
#include "game/levels/LevelKit.h"
#include "game/ui/CanvasFade.h"
#include "game/ui/StageUI.h"

void LevelBase::Start() {
    SetStageUI();
    StageUI::BeginStage(true);
}

void LevelBase::SetStageUI() { LevelKit::SetUpStageRow(level, stage, stageCount); }

REFLECT(LevelBase, FIELDS(level, stage, stageCount, canvasFade, myGirl), OPTIONAL(canvasFade, myGirl),
        METHODS(SetStageUI))
