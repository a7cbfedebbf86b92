/*
 * Keeps selection marks in step with the chosen index, which arrives as the event's payload;
 * CustomItem also reads it from Prefs at start.
 */
#include "game/ui/OutfitSelectedUI.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonEvent.h"

using engine::Boxed;
using QZGameBase::EventName;

void OutfitSelectedUI::OnEnable() {
    ScriptBase::OnEnable();
    img = GetComponent<engine::Image>();
    AddEvent(EventName::CharacterSet, BUS_LISTENER(Set));
}

void OutfitSelectedUI::Set(const Boxed& selected) {
    if (img) img->SetEnabled(selected.AsInt(-1) == index);
}

REFLECT(OutfitSelectedUI, BASE(QZGameBase::ScriptBase), FIELDS(index), METHODS(Set))

void CustomItem::OnEnable() {
    ScriptBase::OnEnable();
    // The button's event name has to be copied before AddEvent below registers for it.
    if (auto* button = GetComponent<ButtonEvent>()) {
        index = button->index;
        eventName = button->eventName;
    }
    AddEvent(eventName, BUS_LISTENER(CheckAgain));
}

void CustomItem::Start() {
    CheckAgain(engine::Prefs::GetInt(prefsName, 0));
}

// The index is taken out of the payload here, so the routine does not depend on it after the wait.
void CustomItem::CheckAgain(const Boxed& selectedIndex) { StartRoutine(CheckAtFrameEnd(selectedIndex.AsInt(-1))); }

engine::Routine CustomItem::CheckAtFrameEnd(int selected) {
    // Lets other listeners of the same event store a purchase before ownership is read.
    co_await engine::EndOfFrame();
    if (payObject && engine::Prefs::GetInt(ButtonEvent::GetPrefsName(eventName, index), 0) == 1)
        payObject->SetActive(false);
    if (selectedObject) selectedObject->SetActive(selected == index);
}

REFLECT(CustomItem, BASE(QZGameBase::ScriptBase), FIELDS(prefsName, payObject, selectedObject), METHODS(CheckAgain),
        OPTIONAL(payObject, selectedObject))
