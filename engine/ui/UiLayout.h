#pragma once
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

class Object;
class Canvas;

// Where an element shows on the screen: its rect's corners in pixels (origin bottom left),
// in the order min, (min.x, max.y), max, (max.x, min.y).
struct ScreenQuad {
    std::array<glm::vec2, 4> corners{};
    glm::vec2 center{0.0f};
    bool Contains(glm::vec2 point) const;
};

// Layout of the elements under canvases, computed from the parent chain when asked (nothing is
// cached, so a moved parent or a resized screen is seen at once).
class UiLayout {
public:
    // The element's rect in its own units; for an object that is under no canvas, its own
    // rect transform's size about its pivot.
    static UiRect LocalRect(const Object& element);
    // Nothing for an object under no enabled canvas, or on a world-space canvas that the main
    // camera does not see (or when there is no main camera).
    static std::optional<ScreenQuad> ScreenQuadOf(const Object& element);
    // The canvas that draws the element: the top-most canvas above it, when every canvas on the
    // way is enabled; else null.
    static Canvas* DrawingCanvas(const Object& element);
};

}  // namespace engine
