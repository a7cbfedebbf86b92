#include "framework/ScriptBase.h"

#include "engine/core/Reflection.h"

namespace QZGameBase {

void ScriptBase::OnEnable() { safeToGo_ = false; }

void ScriptBase::OnDisable() {
    if (safeToGo_) return;
    RemoveAllEvents();
    StopAllRoutines();
    safeToGo_ = true;
}

void ScriptBase::OnDestroy() {
    OnDisable();
    // A subscription made while the component was disabled is still listed; it goes now.
    RemoveAllEvents();
}

REFLECT(ScriptBase, METHODS(RemoveAllEvents, PrintAllRegisteredEvents))

}  // namespace QZGameBase
