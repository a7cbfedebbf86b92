/*
 * Flips the switch on a click and reports changes through a guarded event, with clicks and code
 * sharing SetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

REFLECT(Toggle, BASE(Selectable), FIELDS(isOn, onValueChanged), METHODS(SetIsOn))

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // Stored before the event, so a listener that reads isOn sees the new value.
    isOn = value;
    World::Guard(this, "onValueChanged", [this] { onValueChanged.Invoke(isOn); });
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
