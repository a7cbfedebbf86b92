/*
 * Registers a graphic's fields for reflection and fades a copy of its colour by the resolved
 * canvas group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

REFLECT(Graphic, FIELDS(color, raycastTarget))

Color Graphic::EffectiveColor() const {
    Color c = color;
    c.a *= CanvasGroup::Resolve(gameObject()).alpha;
    return c;
}

}  // namespace engine
