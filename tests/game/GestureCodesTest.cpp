/*
 * Checks how Dasko matches swipes against a code and how it counts three-finger taps. The matcher
 * is called directly with a progress vector owned by the test, while the taps pass through the
 * input module and need a stepped world.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/ui/Dasko.h"

namespace {

using QZGameBase::TouchType;
using T = TouchType;

TEST(GestureCodes, RecognizerStoresProgressAndBreaksWithoutRestarting) {
    struct Case { std::vector<T> swipes; int fires; size_t progressAfter; };
    const auto& code = Dasko::PrevLevelCode;  // left, left, left, right
    // The third row goes 1, 0, 1. The last row reaches 3, then the fourth left breaks the code and
    // leaves 0, not 1. A completed code also clears the progress.
    const Case cases[] = {
        {{T::SwipeLeft, T::SwipeLeft, T::SwipeLeft, T::SwipeRight}, 1, 0},
        {{T::SwipeUp, T::SwipeLeft}, 0, 1},
        {{T::SwipeLeft, T::SwipeUp, T::SwipeLeft}, 0, 1},
        // the breaking swipe equals the first one but is not a new start
        {{T::SwipeLeft, T::SwipeRight, T::SwipeLeft, T::SwipeLeft, T::SwipeRight}, 0, 0},
        {{T::SwipeLeft, T::SwipeLeft, T::SwipeLeft, T::SwipeLeft}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<T> progress;
        int fires = 0;
        for (T s : c.swipes) fires += Dasko::Advance(progress, code, s) ? 1 : 0;
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(progress.size(), c.progressAfter);
    }
}

struct Fingers {
    engine::World world;
    Dasko* dasko = nullptr;
    Fingers() {
        dasko = engine::Object::Create("Dasko")->AddComponent<Dasko>();
        world.Step();
    }
    // The fingers land together in one frame and lift together in a later one. Callers space
    // firstId by ten, so ids 0 to 2, 10 to 12 and 20 to 22 do not overlap between taps.
    void ThreeFingerTap(int firstId) {
        auto& in = engine::InputModule::Get();
        for (int i = 0; i < 3; ++i) in.BeginTouch(firstId + i, {100.0f * i, 100});
        world.Step();
        for (int i = 0; i < 3; ++i) in.EndTouch(firstId + i);
        world.Step();
        world.Step();
    }
};

TEST(GestureCodes, ThreeQuickThreeFingerTapsCompleteASeries) {
    Fingers f;
    EXPECT_EQ(f.dasko->eventData.size(), 23u);
    f.ThreeFingerTap(0);
    EXPECT_EQ(f.dasko->daskodCount, 1);
    f.ThreeFingerTap(10);
    EXPECT_EQ(f.dasko->daskodCount, 2);
    f.ThreeFingerTap(20);
    EXPECT_EQ(f.dasko->daskodCount, 0) << "the third tap's lift shows the line and ends the series";
}

TEST(GestureCodes, AGapOverOneSecondRestartsTheCount) {
    Fingers f;
    f.ThreeFingerTap(0);
    f.ThreeFingerTap(10);
    // At 60 frames a second this is about 1.17 s, so the count of 2 is dropped and the next tap is
    // the first again.
    f.world.StepFrames(70);
    f.ThreeFingerTap(20);
    EXPECT_EQ(f.dasko->daskodCount, 1);
}

}  // namespace
