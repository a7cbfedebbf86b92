#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A scroll position from 0 to 1 and the handle's size as a fraction of the track.
class Scrollbar : public Selectable {
public:
    float value = 0.0f;
    float size = 0.2f;
    SceneEvent<float> onValueChanged;

    // Clamped to 0..1; raises onValueChanged when the value changes.
    void SetValue(float v);
};

}  // namespace engine
