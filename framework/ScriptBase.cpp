#include "framework/ScriptBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace QZGameBase {

void ScriptBase::AddEvent(EventName name, const Action& action) { eventList_.Add(name, action); }

void ScriptBase::RemoveEvent(EventName name, const Action& action) { eventList_.Remove(name, action); }

void ScriptBase::RemoveAllEvents() { eventList_.RemoveAll(); }

void ScriptBase::InvokeEvent(EventName name, const engine::Boxed& payload) { Events::InvokeEvent(name, payload); }

void ScriptBase::PrintAllRegisteredEvents() const {
    for (const EventRegistry& r : eventList_.records()) {
        const char* name = EventNameToString(r.name);
        engine::Log::Info(std::string("Event name: ") + (name ? name : std::to_string(static_cast<int>(r.name))) +
                          ", action: " + r.action.methodName());
    }
}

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
