#pragma once
#include <glm/glm.hpp>

namespace engine {

class Object;

// One pointer event as the event system hands it to an element.
struct PointerEvent {
    int fingerId = -1;
    glm::vec2 position{0.0f};  // pixels, origin bottom left
    glm::vec2 delta{0.0f};
    Object* pressed = nullptr;  // the object the press began on (the hit element)
};

// Components that react to pointers derive from this as well as from Component. The event
// system sends every event of a press to the nearest handler at or above the element the
// press began on; a click is a release over that same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace engine
