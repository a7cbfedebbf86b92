#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when the player presses and releases over it while it takes input. The event
// is a plain field, so code may add listeners or replace it with an empty one.
class Button : public Selectable {
public:
    SceneEvent<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
