#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// An element the player can use: it takes input only while it is interactable, active and
// enabled, and every canvas group above it lets it.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
    // The event system's focus moving to or away from it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    Selectable() = default;
};

}  // namespace engine
