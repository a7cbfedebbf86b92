/*
 * Waits five seconds, or not at all when RemoteConfig::DisableEndScene is set, then ends the level
 * and loads the next.
 */
#include "game/ui/EndScene.h"

#include "engine/core/Reflection.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"

void EndScene::Start() { StartRoutine(PassOn()); }

engine::Routine EndScene::PassOn() {
    if (!*RemoteConfig::DisableEndScene) co_await engine::WaitSeconds(kPauseSeconds);
    GameLoop::LevelEnd(engine::Boxed());
    GameLoop::LoadLevel();
}

REFLECT(EndScene)
