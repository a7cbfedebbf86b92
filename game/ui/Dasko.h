#pragma once
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "framework/MultiTouchHandler.h"
#include "framework/ScriptBase.h"

// Hidden developer gestures: three swipe codes (fast play, previous level, next level) and three
// quick three-finger taps that show a credit line.
class Dasko : public QZGameBase::ScriptBase {
public:
    using TouchType = QZGameBase::TouchType;
    // The codes, four straight swipes each.
    static constexpr TouchType SpeedUpCode[4] = {TouchType::SwipeUp, TouchType::SwipeDown, TouchType::SwipeUp,
                                                 TouchType::SwipeDown};
    static constexpr TouchType PrevLevelCode[4] = {TouchType::SwipeLeft, TouchType::SwipeLeft, TouchType::SwipeLeft,
                                                   TouchType::SwipeRight};
    static constexpr TouchType NextLevelCode[4] = {TouchType::SwipeRight, TouchType::SwipeRight,
                                                   TouchType::SwipeRight, TouchType::SwipeLeft};

    std::vector<TouchType> speedUpList, prevLevelList, nextLevelList;
    std::vector<int> multiTouchFingers;
    int daskodCount = 0;
    float lastDaskodTouch = -100.0f;
    float daskodLimit = 3.1415927f;
    std::vector<engine::Touch> touch;
    std::string eventData;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void CheckSpeedUp(const engine::Boxed& o);
    void CheckPrevLevel(const engine::Boxed& o);
    void CheckNextLevel(const engine::Boxed& o);

    // One recognizer step; true when the swipe completed the code.
    static bool Advance(std::vector<TouchType>& progress, const TouchType (&code)[4], TouchType swipe);

private:
    bool followingFingers_ = false;
};
