/*
 * Waits for the end of the first frame, sees to the event system, and 0.5 s later fails the stage
 * and then the level; LevelRestart goes through GameLoop to load again.
 */
#include "game/levels/series1/LevelBurn.h"

#include "engine/core/Reflection.h"
#include "game/levels/LevelKit.h"
#include "game/shell/GameLoop.h"
#include "game/ui/StageUI.h"

void LevelBurn::Start() { StartRoutine(Run()); }

engine::Routine LevelBurn::Run() {
    co_await engine::EndOfFrame();
    LevelKit::EnsureEventSystem(eventSystem);
    co_await engine::WaitSeconds(kFailDelay);
    StageUI::FailStage();
    GameLoop::LevelFail();
}

void LevelBurn::LevelRestart() { GameLoop::LoadLevel(); }

REFLECT(LevelBurn, FIELDS(eventSystem), OPTIONAL(eventSystem), METHODS(LevelRestart))
