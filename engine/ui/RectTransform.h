#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A rectangle in an element's own units, measured from its pivot.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The layout of an interface element, next to its Transform. The element's rect is placed in
// its parent's rect by the anchors (fractions of the parent's rect), grown by sizeDelta, and
// its pivot sits at the anchors' reference point plus the anchored position. The anchored
// position IS the Transform's local position (x, y): so moving or tweening the local position
// moves the element, and the Transform's rotation and scale turn and size it about its pivot.
// An object under a canvas without a RectTransform fills its parent's rect.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Its rect in its own units; the parent chain decides its size when the anchors are apart.
    UiRect rect() const;
};

}  // namespace engine
