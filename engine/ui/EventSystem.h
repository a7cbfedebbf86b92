#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class Selectable;
class Object;

// Turns touches into interface events. Each frame, after the input pass, the current event
// system hit-tests every touch that begins: the top-most raycast target wins (canvases by
// sort order, overlays over the rest, then drawing order, which is hierarchy order), skipping
// what a canvas group keeps from blocking raycasts. The press goes to the nearest pointer
// handler at or above the hit, and a release over the same handler clicks it. With no
// current event system, nothing on the interface reacts to touches.
class EventSystem : public Component {
public:
    // The earliest enabled event system that is still enabled; null when none is.
    static EventSystem* current();

    // Whether that finger is over an element that catches pointers.
    bool IsPointerOverGameObject(int fingerId) const;
    bool IsPointerOverGameObject() const;  // the primary pointer

    // The top-most raycast target at a screen point in pixels, or null. The same answer with or
    // without an event system.
    static Graphic* RaycastTop(glm::vec2 screenPoint);

    Selectable* selected() const;
    void SetSelected(Selectable* selectable);

    void OnEnable() override;
    void OnDisable() override;

    // One frame of pointer events; the module calls it after the input pass.
    void Process();

private:
    Ref<Component> selected_;
};

}  // namespace engine
