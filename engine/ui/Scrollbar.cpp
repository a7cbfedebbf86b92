/*
 * Keeps the scroll value within 0 to 1 and reports changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

REFLECT(Scrollbar, BASE(Selectable), FIELDS(value, size, onValueChanged), METHODS(SetValue))

void Scrollbar::SetValue(float v) {
    // Clamping before comparing means that setting 1.5 on a bar already at 1 raises nothing.
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    World::Guard(this, "onValueChanged", [this] { onValueChanged.Invoke(value); });
}

}  // namespace engine
