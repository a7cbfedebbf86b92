/*
 * Answers whether the element takes input now, from its own flag, its active state and the
 * resolved canvas group.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

REFLECT(Selectable, FIELDS(interactable))

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

}  // namespace engine
