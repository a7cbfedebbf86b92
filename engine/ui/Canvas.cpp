/*
 * Works out how many screen pixels a canvas unit covers and which canvas tops a nested chain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/input/Screen.h"

namespace engine {

REFLECT_ENUM(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
REFLECT(Canvas, FIELDS(renderMode, sortingOrder, referenceResolution, matchWidthOrHeight, scaleFactor))

float Canvas::ScaleFactor() const {
    // Both sides must be positive, as they are divisors inside a logarithm. A 1920x1080 screen
    // with a 480x1080 reference gives 2 by width and 0 by height; halfway that is 1, so the scale
    // is 2.
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Blend in log space, so halfway between a width fit and a height fit is their geometric mean.
        const float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
        const float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        return std::exp2(byWidth + (byHeight - byWidth) * m);
    }
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the very top instead of stopping at the first canvas, so the last one found wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

}  // namespace engine
