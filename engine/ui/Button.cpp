/*
 * Turns a pointer click into an onClick invocation, unless IsInteractable() is false when the
 * click arrives.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

REFLECT(Button, BASE(Selectable), FIELDS(onClick))

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    World::Guard(this, "onClick", [this] { onClick.Invoke(); });
}

}  // namespace engine
