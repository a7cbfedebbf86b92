#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Something a canvas draws: a colour, and whether it catches pointers (a raycast target).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour as drawn: its alpha times the canvas groups' alpha.
    Color EffectiveColor() const;

protected:
    Graphic() = default;
};

}  // namespace engine
