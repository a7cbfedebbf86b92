/*
 * Reads and writes the anchored position straight through the Transform's local position, and
 * leaves the rect to the layout code, which works it out on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiLayout.h"

namespace engine {

REFLECT(RectTransform, FIELDS(anchorMin, anchorMax, pivot, sizeDelta))

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition;
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    glm::vec3& p = transform().localPosition;
    // Only x and y are written, so the element keeps its z.
    p.x = position.x;
    p.y = position.y;
}

UiRect RectTransform::rect() const { return UiLayout::LocalRect(gameObject()); }

}  // namespace engine
