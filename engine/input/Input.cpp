/*
 * Answers input queries from the current World's InputModule, and with idle values when there is
 * no World. It keeps no input state of its own, so within a frame the answers change only when the
 * module advances.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"

namespace engine {

namespace {
const InputModule* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->Module<InputModule>() : nullptr;
}
// These outlive every call, which the functions returning references need when there is no module.
const std::vector<Touch> kNoTouches;
const std::string kNoText;
}  // namespace

const std::vector<Touch>& Input::touches() {
    const InputModule* m = Current();
    return m ? m->touches() : kNoTouches;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& list = touches();
    // Checked as a signed number, since the cast below would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("input: there is no touch " + std::to_string(index) + " (" + std::to_string(list.size()) + " this frame)");
        return Touch{};
    }
    return list[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) {
    // The result points into the module's list, which the next input pass changes; copy the touch
    // to keep it longer.
    for (const Touch& t : touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::PointerHeld() {
    const InputModule* m = Current();
    return m && m->pointerHeld();
}
bool Input::PointerPressedThisFrame() {
    const InputModule* m = Current();
    return m && m->pointerPressed();
}
bool Input::PointerReleasedThisFrame() {
    const InputModule* m = Current();
    return m && m->pointerReleased();
}
glm::vec2 Input::pointerPosition() {
    const InputModule* m = Current();
    // (0, 0) is also a real screen position, so it does not show by itself that input is idle.
    return m ? m->pointerPosition() : glm::vec2(0.0f);
}
const std::string& Input::inputString() {
    const InputModule* m = Current();
    return m ? m->frameText() : kNoText;
}

}  // namespace engine
