/*
 * Recognizes swipe codes and a repeated multi-finger tap. Each decided swipe goes to three
 * listeners, and each of them advances its own progress list, so the codes are followed
 * independently. Update follows the taps from the touch list: a tap is counted when enough fingers
 * are down, and the message appears when the last of them lifts.
 */
#include "game/ui/Dasko.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/shell/GameLoop.h"
#include "game/ui/MessageBoxControl.h"

using engine::Boxed;
using QZGameBase::EventName;

// Progress holds the matched swipes, at most three; the fourth clears it whether it matches or
// not. For PrevLevelCode, four lefts in a row end with an empty list, so a right after them
// completes nothing.
bool Dasko::Advance(std::vector<TouchType>& progress, const TouchType (&code)[4], TouchType swipe) {
    if (progress.empty()) {
        if (swipe == code[0]) progress.push_back(swipe);
        return false;
    }
    if (progress.size() < 3) {
        if (swipe == code[progress.size()]) progress.push_back(swipe);
        else progress.clear();  // the breaking swipe is not a new start
        return false;
    }
    progress.clear();
    return swipe == code[3];
}

void Dasko::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::PlayerInputDecided, BUS_LISTENER(CheckSpeedUp));
    AddEvent(EventName::PlayerInputDecided, BUS_LISTENER(CheckPrevLevel));
    AddEvent(EventName::PlayerInputDecided, BUS_LISTENER(CheckNextLevel));
}

void Dasko::Start() { eventData = "Thanks for playing Mia!"; }

void Dasko::CheckSpeedUp(const Boxed& o) {
    // FalseInput, the fallback, is in none of the codes, so it breaks a run.
    if (Advance(speedUpList, SpeedUpCode, o.AsEnum<TouchType>(TouchType::FalseInput))) GameLoop::SetSpeed();
}

void Dasko::CheckPrevLevel(const Boxed& o) {
    if (Advance(prevLevelList, PrevLevelCode, o.AsEnum<TouchType>(TouchType::FalseInput))) GameLoop::PreviousLevel();
}

void Dasko::CheckNextLevel(const Boxed& o) {
    if (!Advance(nextLevelList, NextLevelCode, o.AsEnum<TouchType>(TouchType::FalseInput))) return;
    GameLoop::LevelEnd(nullptr);
    GameLoop::LoadLevel();
}

void Dasko::Update() {
    touch = engine::Input::touches();
    // The cast drops the fraction, so the default gives 3, which serves both as the finger count
    // and as the number of taps.
    const int fingers = static_cast<int>(daskodLimit);
    int down = 0;
    for (const engine::Touch& t : touch)
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) ++down;

    // The flag lets a held touch count once instead of every frame, until all its fingers are up.
    if (down == fingers && !followingFingers_) {
        followingFingers_ = true;
        multiTouchFingers.clear();
        for (int i = 0; i < fingers; ++i) multiTouchFingers.push_back(touch[i].fingerId);
        float now = engine::Time::unscaledTime;
        // The gap runs from press to press: presses at 0.0, 0.6 and 1.2 seconds count 1, 2, 3,
        // while a gap of 1.3 restarts at 1.
        daskodCount = now - lastDaskodTouch > 1.0f ? 1 : daskodCount + 1;
        lastDaskodTouch = now;
        return;
    }
    if (daskodCount <= 0 || touch.empty()) return;
    std::erase_if(multiTouchFingers, [&](int finger) {
        const engine::Touch* t = engine::Input::FindTouch(finger);
        return !t || t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled;
    });
    if (!multiTouchFingers.empty()) return;
    followingFingers_ = false;
    if (daskodCount >= fingers) {
        MessageBoxControl::ShowMessage(eventData, 1.5f);
        daskodCount = 0;
    }
}

REFLECT(Dasko, BASE(QZGameBase::ScriptBase), FIELDS(daskodLimit))
