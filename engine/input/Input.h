#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Touch.h"

namespace engine {

// What the player's fingers and keyboard did, as of this frame's input pass. Read anywhere;
// without a World everything reads as idle.
class Input {
public:
    // Current touches in the order their fingers came down. A finger that ended or was
    // cancelled is listed for the one frame that reports it, then dropped.
    static int touchCount();
    static const std::vector<Touch>& touches();
    // Logs and returns an empty touch (finger -1, Canceled) for an index out of range.
    static Touch GetTouch(int index);
    static const Touch* FindTouch(int fingerId);  // null when that finger is not listed

    // The primary pointer: the earliest finger still down.
    static bool PointerHeld();
    static bool PointerPressedThisFrame();   // went down this frame
    static bool PointerReleasedThisFrame();  // the last finger came up (or was cancelled) this frame
    static glm::vec2 pointerPosition();      // where it is, or where it last was

    // Text typed this frame, for the focused input field: '\b' deletes, '\n' ends the edit.
    static const std::string& inputString();
};

}  // namespace engine
