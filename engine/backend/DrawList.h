#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {

// One thing to paint, in screen pixels with the origin bottom left (as the engine's screen
// points are). The window backend paints the list in order; nothing here knows how.
struct DrawItem {
    enum class Kind {
        Fan,   // a filled triangle fan around points[0] (a convex shape, or a pie from its centre)
        Line,  // points[0] to points[1]
        Text,  // `text` inside the box points[0] (min) to points[1] (max)
    };
    Kind kind = Kind::Fan;
    std::vector<glm::vec2> points;
    Color color = Color::White();
    // Text only.
    std::string text;
    float pixelSize = 14;  // the font's height in pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;  // break lines at the box's width
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine
