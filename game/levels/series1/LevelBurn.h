#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ScriptBase.h"

namespace engine {
class Object;
}

// "BurnHouse": the house burns, then the level is failed and the fail screen takes over.
class LevelBurn : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Object> eventSystem;  // set in the scene

    static constexpr float kFailDelay = 0.5f;

    void Start() override;
    void LevelRestart();  // the scene's restart button

private:
    engine::Routine Run();
};
