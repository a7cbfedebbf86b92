/*
 * Turns the touch events of the bus into gestures measured from a begin position. TouchBegin
 * resets the shared positions and the sample queue, TouchHold appends a sample and may drag the
 * begin position along, and both TouchHold and TouchEnd have CalculateTouch classify the distance
 * covered. The positions, direction and end speed are process statics, readable without a handler,
 * while the queue, finger and active flag belong to the instance.
 */
#include "framework/MultiTouchHandler.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace QZGameBase {

namespace {
constexpr float kHoldSeconds = 0.2f;      // a still touch longer than this is a hold
constexpr float kSwipeWindow = 0.85f;     // seconds of movement a swipe is measured over
constexpr float kBeginShift = 0.05f;      // of the screen width, before the begin point follows
constexpr size_t kSpeedSamples = 5;
}  // namespace

void MultiTouchHandler::OnEnable() {
    // Clears the flag that would make the next OnDisable return before it removes the
    // subscriptions made below.
    ScriptBase::OnEnable();
    AddEvent(EventName::TouchBegin, BUS_LISTENER(TouchBegin));
    AddEvent(EventName::TouchHold, BUS_LISTENER(TouchHold));
    AddEvent(EventName::TouchEnd, BUS_LISTENER(TouchEnd));
    AddEvent(EventName::LevelBegin, BUS_LISTENER(ActivateInput));
    AddEvent(EventName::LevelEnd, BUS_LISTENER(DeactivateInput));
    beginPositionQueue.clear();
    // At a height of 1344 this gives 2688 / 1344 * 0.2 = 0.4; it is worked out only here, on
    // enable.
    screenSpaceRatio = 2688.0f / static_cast<float>(engine::Screen::height()) * 0.2f;
}

// The call goes by name, so renaming ActivateInvoke means changing this string and the METHODS
// list too.
void MultiTouchHandler::ActivateInput(const engine::Boxed&) { Invoke("ActivateInvoke", 0.1f); }
void MultiTouchHandler::ActivateInvoke() { inputActive = true; }
void MultiTouchHandler::DeactivateInput(const engine::Boxed&) { inputActive = false; }

engine::Touch MultiTouchHandler::GetTouchByFinger(int fingerId) {
    if (const engine::Touch* touch = engine::Input::FindTouch(fingerId)) return *touch;
    const auto& touches = engine::Input::touches();
    return touches.empty() ? engine::Touch{} : touches.front();
}

// Not held back by inputActive: a touch that starts while input is off is still recorded, and its
// later holds count once input is on. A second finger takes over, and the first one's events are
// then ignored.
void MultiTouchHandler::TouchBegin(const engine::Boxed& fingerId) {
    activeFinger = fingerId.AsInt(-1);
    beginTime = engine::Time::unscaledTime;
    const glm::vec2 p = GetTouchByFinger(activeFinger).position;
    beginPosition = p;
    currentPosition = p;
    previousPosition = p;
    beginPositionQueue.clear();
}

void MultiTouchHandler::TouchHold(const engine::Boxed& fingerId) {
    if (!inputActive || fingerId.AsInt(-1) != activeFinger) return;
    previousPosition = *currentPosition;
    const glm::vec2 p = GetTouchByFinger(activeFinger).position;
    const glm::vec2 fromBegin = p - *beginPosition;
    const float length = glm::length(fromBegin);
    const glm::vec3 direction = length > 0.00001f ? glm::vec3(fromBegin.x, 0.0f, fromBegin.y) / length : glm::vec3(0.0f);

    beginPositionQueue.push_back(p);
    const float frame = engine::Time::unscaledDeltaTime;
    const float width = static_cast<float>(engine::Screen::width());
    // The sample limit follows the frame time: at 0.05 s per frame, 0.85 / 0.05 = 17, so the 18th
    // sample can move the begin point. On a 1000 pixel wide screen the oldest sample must also lie
    // over 50 pixels from it. A zero frame time is ruled out before the division.
    if (frame > 0 && static_cast<float>(beginPositionQueue.size()) > kSwipeWindow / frame &&
        glm::distance(beginPositionQueue.front(), *beginPosition) > kBeginShift * width) {
        beginPosition = beginPositionQueue.front();
        beginPositionQueue.pop_front();
    }

    InputDirection = direction;
    // The classification starts by clearing the direction again.
    const TouchType type = CalculateTouch(activeFinger);
    InvokeEvent(EventName::PlayerInputActive, engine::Boxed(type));
}

void MultiTouchHandler::TouchEnd(const engine::Boxed& fingerId) {
    if (!inputActive || fingerId.AsInt(-1) != activeFinger) return;
    touchEndSpeed = CalculateAvgSpeed();
    InvokeEvent(EventName::PlayerInputDecided, engine::Boxed(CalculateTouch(activeFinger)));
}

TouchType MultiTouchHandler::CalculateTouch(int fingerId) {
    previousPosition = *currentPosition;
    currentPosition = GetTouchByFinger(fingerId).position;
    InputDirection = glm::vec3(0.0f);

    const glm::vec2 move = *currentPosition - *beginPosition;
    const float d = glm::length(move);
    const float width = static_cast<float>(engine::Screen::width());
    // With the default 0.04 and a width of 1000, less than 40 pixels is no swipe, and the touch's
    // age picks between tap and hold.
    if (d / width < minSwipeMagnitude)
        return engine::Time::unscaledTime - beginTime > kHoldSeconds ? TouchType::TapAndHold : TouchType::Tap;

    const glm::vec2 u = move / d;
    const float up = u.y, down = -u.y, right = u.x, left = -u.x;
    // The components of the unit vector compete. A move of (-80, 60) gives (-0.8, 0.6): up starts
    // as best with 0.6, then left beats it with 0.8.
    float best = std::max(up, 0.5f);
    TouchType result = up > 0.5f ? TouchType::SwipeUp : TouchType::Tap;
    // Strictly greater: an exact diagonal keeps the earlier of up, down, right, left.
    const std::pair<float, TouchType> others[] = {{down, TouchType::SwipeDown}, {right, TouchType::SwipeRight}, {left, TouchType::SwipeLeft}};
    for (const auto& [dot, type] : others)
        if (dot > best) {
            best = dot;
            result = type;
        }
    return result;
}

// Uses up the queue, leaving one sample at most, so a second call for the same touch would not
// give the same speed.
float MultiTouchHandler::CalculateAvgSpeed() {
    const size_t n = beginPositionQueue.size();
    // A touch with no hold in between has no samples: no speed rather than 0 / 0.
    if (n == 0) return 0.0f;
    while (beginPositionQueue.size() > kSpeedSamples) beginPositionQueue.pop_front();
    float sum = 0;
    while (beginPositionQueue.size() > 1) {
        const glm::vec2 a = beginPositionQueue.front();
        beginPositionQueue.pop_front();
        sum += glm::distance(a, beginPositionQueue.front());
    }
    return sum / static_cast<float>(n) * *screenSpaceRatio;
}

}  // namespace QZGameBase

using QZGameBase::MultiTouchHandler;
using QZGameBase::TouchType;
REFLECT_ENUM(TouchType, Defence, FalseInput, Tap, TapAndHold, SwipeUp, SwipeDown, SwipeRight, SwipeLeft, SwipeUpRight,
             SwipeUpLeft, SwipeDownRight, SwipeDownLeft, TapAndHoldUpdate, Hold)
REFLECT(MultiTouchHandler, BASE(QZGameBase::ScriptBase), FIELDS(minSwipeMagnitude),
        METHODS(ActivateInvoke, ActivateInput, DeactivateInput, TouchBegin, TouchHold, TouchEnd))
