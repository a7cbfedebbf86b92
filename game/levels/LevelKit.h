#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

// Moves the level scripts share.
namespace LevelKit {

// A scene opened on its own has no input event system yet: switch the scene's own on, unless
// one already runs (a second one would take the same touches twice).
inline void EnsureEventSystem(const engine::Ref<engine::Object>& eventSystem) {
    if (eventSystem && engine::EventSystem::current() == nullptr) eventSystem->SetActive(true);
}

// Switches an optional scene object on or off.
inline void SetActive(const engine::Ref<engine::Object>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace LevelKit
