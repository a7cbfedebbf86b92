/*
 * Registers one listener per listed event and switches the matching set of objects, passing over
 * empty references.
 */
#include "game/ui/ObjectActivator.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

void ObjectActivator::OnEnable() {
    ScriptBase::OnEnable();
    for (QZGameBase::EventName name : activateOn) AddEvent(name, BUS_LISTENER(ActivateObjects));
    // Registered after the activating listeners, so an object in both sets ends up hidden when
    // both lists name the event.
    for (QZGameBase::EventName name : deactivateOn) AddEvent(name, BUS_LISTENER(DeactivateObjects));
}

void ObjectActivator::ActivateObjects(const engine::Boxed&) {
    for (auto& o : activateObject)
        if (o) o->SetActive(true);
}

void ObjectActivator::DeactivateObjects(const engine::Boxed&) {
    for (auto& o : deactivateObject)
        if (o) o->SetActive(false);
}

REFLECT(ObjectActivator, BASE(QZGameBase::ScriptBase),
        FIELDS(activateOn, activateObject, deactivateOn, deactivateObject), METHODS(ActivateObjects, DeactivateObjects))
