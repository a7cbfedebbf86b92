/*
 * Reads the engine's touches each frame and raises begin, hold and end events per finger. Only a
 * finger marked in `isTouching` has its holds and end reported, and a begin over the interface
 * does not mark it.
 */
#include "framework/TouchController.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace QZGameBase {

void TouchController::Awake() {
    isTouching.clear();
    engine::Time::targetFrameRate = 60;
}

void TouchController::Update() {
    if (!*IsTouchEnabled) return;
    // A copy: a listener may start or stop touches of its own (the headless runner's do).
    const std::vector<engine::Touch> touches = engine::Input::touches();
    for (const engine::Touch& touch : touches) {
        switch (touch.phase) {
            case engine::TouchPhase::Began: TouchBegin(touch.fingerId); break;
            case engine::TouchPhase::Ended: TouchEnd(touch.fingerId); break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: TouchHold(touch.fingerId); break;
            case engine::TouchPhase::Canceled: break;  // the finger stays marked until its end is seen
        }
    }
}

void TouchController::TouchBegin(int fingerId) {
    if (engine::EventSystem* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject(fingerId))
        return;
    // The lookup adds an unmarked entry for a new finger, so its first begin passes, while a
    // repeated begin without an end is dropped.
    if (isTouching[fingerId]) return;
    isTouching[fingerId] = true;
    InvokeEvent(EventName::TouchBegin, engine::Boxed(fingerId));
}

void TouchController::TouchHold(int fingerId) {
    // Uses find rather than [], so asking about an unknown finger adds no entry.
    auto it = isTouching.find(fingerId);
    if (it == isTouching.end() || !it->second) return;
    InvokeEvent(EventName::TouchHold, engine::Boxed(fingerId));
}

void TouchController::TouchEnd(int fingerId) {
    auto it = isTouching.find(fingerId);
    if (it == isTouching.end() || !it->second) return;
    // Cleared before the event, so a listener that begins a touch with the same finger is not
    // refused as a repeat.
    it->second = false;
    InvokeEvent(EventName::TouchEnd, engine::Boxed(fingerId));
}

}  // namespace QZGameBase

using QZGameBase::TouchController;
REFLECT(TouchController, BASE(QZGameBase::ScriptBase), METHODS(TouchBegin, TouchHold, TouchEnd))
