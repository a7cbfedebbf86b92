/*
 * CallEvent runs a point's configured actions in a fixed order: bus event, scene event, bar start,
 * bar stop, then hiding the selection set.
 */
#include "game/characters/Waypoint.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/ui/CustomBar.h"

namespace QZGameBase {

void Waypoint::CallEvent() {
    // Undefined means that this point sends no bus event; otherwise eventParam travels as the
    // payload.
    if (callEvent != EventName::Undefined) InvokeEvent(callEvent, engine::Boxed(eventParam));
    pointEvent.Invoke();
    if (activateCustomBar) ActivateCustomBar();
    if (stopCustomBar) StopCustomBar();
    if (hideSelectionSet) HideSelectionSet();
}

void Waypoint::ActivateCustomBar() {
    if (auto* setter = GetComponent<CustomBarSetter>()) setter->Set();
    else engine::Log::Warning("Waypoint: " + DebugPath() + " asks for the decision bar but has no CustomBarSetter");
}

void Waypoint::StopCustomBar() {
    // Without a bar instance there is nothing to stop, and the call passes silently.
    if (CustomBar* bar = CustomBar::Instance->Get()) bar->StopOnZero();
}

void Waypoint::HideSelectionSet() { InvokeEvent(EventName::HideSelectionSet); }

REFLECT(WaypointParent, FIELDS(priority))
REFLECT(Waypoint, BASE(ScriptBase),
        FIELDS(callEvent, eventParam, pointEvent, activateCustomBar, stopCustomBar, hideSelectionSet),
        METHODS(CallEvent, ActivateCustomBar, StopCustomBar, HideSelectionSet))

}  // namespace QZGameBase
