#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of interface elements. A screen-space canvas covers the screen (its own
// rect transform is ignored) and is drawn over the world; a world-space canvas is a rect placed
// by its transform and seen through the main camera. A canvas inside another canvas is laid
// out as a plain rect of its parent and drawn with it.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher is drawn over lower
    // Screen space: with a reference resolution, units are scaled so that resolution fits the
    // screen (matching width at 0, height at 1, between them in between); else by scaleFactor.
    glm::vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;  // the top-most canvas above (or this one)
};

}  // namespace engine
