#pragma once
#include <deque>

#include <glm/glm.hpp>

#include "engine/core/ProcessStatics.h"
#include "engine/input/Touch.h"
#include "framework/ScriptBase.h"

namespace QZGameBase {

// Gesture kinds. The classifier makes Tap, TapAndHold and the four straight swipes; level
// scripts use the other names for their own purposes. Scenes store the numbers.
enum class TouchType : int {
    Defence = -1,
    FalseInput = 0,
    Tap = 1,
    TapAndHold = 2,
    SwipeUp = 3,
    SwipeDown = 4,
    SwipeRight = 5,
    SwipeLeft = 6,
    SwipeUpRight = 7,
    SwipeUpLeft = 8,
    SwipeDownRight = 9,
    SwipeDownLeft = 10,
    TapAndHoldUpdate = 11,
    Hold = 12,
};

// Follows the last finger that came down and reports its running gesture (PlayerInputActive)
// while it moves and the final one (PlayerInputDecided) when it lifts. Between a level's end
// and 0.1 s after the next level begins it reports nothing.
class MultiTouchHandler : public ScriptBase {
public:
    float minSwipeMagnitude = 0.04f;  // of the screen width
    bool inputActive = true;
    int activeFinger = -1;
    float beginTime = 0;  // unscaled
    std::deque<glm::vec2> beginPositionQueue;

    // Shared by every handler.
    static inline engine::ProcessStatic<glm::vec2> beginPosition{glm::vec2(0.0f)};
    static inline engine::ProcessStatic<glm::vec2> currentPosition{glm::vec2(0.0f)};
    static inline engine::ProcessStatic<glm::vec2> previousPosition{glm::vec2(0.0f)};
    static inline engine::ProcessStatic<float> touchEndSpeed{0.0f};
    static inline engine::ProcessStatic<float> screenSpaceRatio{0.0f};
    static inline engine::ProcessStatic<glm::vec3> InputDirection{glm::vec3(0.0f)};

    static glm::vec2 BeginPosition() { return *beginPosition; }
    static glm::vec2 CurrentPosition() { return *currentPosition; }
    static glm::vec2 PreviousPosition() { return *previousPosition; }
    static glm::vec2 TouchDelta() { return *currentPosition - *previousPosition; }
    static float TouchEndSpeed() { return *touchEndSpeed; }
    static float ScreenSpaceRatio() { return *screenSpaceRatio; }

    void OnEnable() override;

    void ActivateInput(const engine::Boxed&);
    void ActivateInvoke();
    void DeactivateInput(const engine::Boxed&);
    void TouchBegin(const engine::Boxed& fingerId);
    void TouchHold(const engine::Boxed& fingerId);
    void TouchEnd(const engine::Boxed& fingerId);

    // The current touch of that finger; the first current touch when none matches.
    static engine::Touch GetTouchByFinger(int fingerId);
    TouchType CalculateTouch(int fingerId);
    float CalculateAvgSpeed();
};

}  // namespace QZGameBase
