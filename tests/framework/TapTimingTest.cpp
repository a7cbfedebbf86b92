/*
 * Runs a tap meter inside a live engine world, at 60 frames a second, and checks its value and its
 * decisions. Make builds the meter and hooks one recorder to its own event and another to the
 * event bus, so a test can compare what the two heard. Touch events sent over the bus stand for
 * the finger. A decision then lands in the lists within the same call or, for a moving meter, once
 * its braking is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/Easing.h"
#include "framework/Events.h"
#include "framework/TapTiming.h"

namespace taptiming_test {

using engine::Boxed;
using QZGameBase::EventName;
using QZGameBase::Events;
using QZGameBase::TapTiming;
using Type = QZGameBase::TapTiming::TapType;

// A meter set up before it is enabled, with its decisions and the bus's recorded.
class TapTimingTest : public ::testing::Test {
protected:
    // The object is switched off before the component is added, because enabling the meter acts on
    // its type. Fields set on a live object would come too late for that subscription.
    TapTiming* Make(Type type, bool autoActivate = true, TapTiming::LoopType loop = TapTiming::LoopType::Yoyo) {
        engine::Object* o = engine::Object::Create("meter");
        o->SetActive(false);
        meter = o->AddComponent<TapTiming>();
        meter->tapType = type;
        meter->loopType = loop;
        meter->autoActivateInput = autoActivate;
        meter->onDecisionComplete.AddListener(nullptr, [this](float v) { decisions.push_back(v); });
        Events::AddEvent(EventName::TapTimingDecisionComplete,
                         Events::Listener::FromFunction([this](const Boxed& b) { busDecisions.push_back(b.AsFloat(-1)); }, "log"));
        o->SetActive(true);
        return meter;
    }
    void Touch(EventName phase) { Events::InvokeEvent(phase, Boxed(0)); }
    // Steps before it looks, so a result of 1 means the very next frame. Running out of frames
    // gives -1, which fails the lower bound that callers put on the result.
    int FramesUntilDecision(int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.Step();
            if (!decisions.empty()) return i;
        }
        return -1;
    }

    engine::World world;
    TapTiming* meter = nullptr;
    std::vector<float> decisions;
    std::vector<float> busDecisions;
};

float InOutSine(float t) { return QZGameBase::Easings::EaseInOutSine(t); }

TEST_F(TapTimingTest, SingleTapSweepsBackAndForthEased) {
    Make(Type::SingleTap);
    struct Sample {
        int frame;
        float value;
        float tolerance;
    };
    // One lap a second: up in the first, down in the second, up again in the third.
    const Sample samples[] = {{15, InOutSine(0.25f), 1e-3f}, {30, 0.5f, 1e-3f},  {60, 1.0f, 1e-3f},
                              {75, InOutSine(0.75f), 0.03f}, {90, 0.5f, 0.03f}, {120, 0.0f, 0.03f},
                              {150, 0.5f, 0.05f}};
    // Sample frames count from the start, so each pass steps only the difference: 15, 15, 30 and
    // so on. At frame 15 the easing gives about 0.146, where a straight sweep would be at 0.25.
    int at = 0;
    for (const Sample& s : samples) {
        world.StepFrames(s.frame - at);
        at = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(meter->currentValue, s.value, s.tolerance);
    }
    EXPECT_TRUE(decisions.empty());
}

TEST_F(TapTimingTest, AReleaseBrakesTheSweepAndReportsTheValueReached) {
    Make(Type::SingleTap);
    world.StepFrames(30);
    Touch(EventName::TouchEnd);
    const int frames = FramesUntilDecision(20);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7) << "the braking lasts 1 / stopSpeed = 0.1 s";
    ASSERT_EQ(decisions.size(), 1u);
    // At full speed the six frames of braking would carry the eased value from 0.5 to about 0.65,
    // so staying under 0.6 shows that the sweep slowed down.
    EXPECT_GT(decisions[0], 0.5f);
    EXPECT_LT(decisions[0], 0.6f);
    EXPECT_EQ(busDecisions, decisions);
    const float frozen = meter->currentValue;
    world.StepFrames(30);
    EXPECT_EQ(meter->currentValue, frozen);
    Touch(EventName::TouchEnd);
    world.StepFrames(10);
    EXPECT_EQ(decisions.size(), 1u) << "the decision took the meter off the touches";
}

TEST_F(TapTimingTest, HoldAndReleaseOneShotRestsAtTheTop) {
    Make(Type::HoldAndRelease, true, TapTiming::LoopType::OneShot);
    meter->ActivateInput();  // enabling subscribes only custom and single-tap meters
    world.StepFrames(10);
    EXPECT_EQ(meter->currentValue, 0.0f) << "nothing moves before the touch";
    Touch(EventName::TouchBegin);
    world.StepFrames(30);
    EXPECT_NEAR(meter->currentValue, 0.5f, 1e-3f);
    // That makes 90 frames since the touch, or one and a half laps. A yoyo would be on its way
    // down at about 0.5 by now, while the one-shot has to sit at exactly 1.
    world.StepFrames(60);
    EXPECT_EQ(meter->currentValue, 1.0f);
    Touch(EventName::TouchEnd);
    world.StepFrames(8);
    EXPECT_EQ(decisions, std::vector<float>{1.0f});
}

TEST_F(TapTimingTest, RepetitiveTapDecidesByItselfAfterTheLastTap) {
    Make(Type::RepetitiveTap);
    meter->ActivateInput();
    Touch(EventName::TouchBegin);
    world.StepFrames(12);  // 0.2 s at speed 5: the push is done
    EXPECT_NEAR(meter->currentValue, 0.12f, 0.005f);
    world.StepFrames(17);  // 0.48 s after the tap: still sinking
    EXPECT_TRUE(decisions.empty());
    EXPECT_LT(meter->currentValue, 0.12f);
    // The stop comes 0.15 + 0.35 s after a tap at 0, then brakes for 0.1 s.
    const int frames = FramesUntilDecision(20);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 9);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_GT(decisions[0], 0.07f) << "it sank a little between the push and the decision";
    EXPECT_LT(decisions[0], 0.12f);
}

TEST_F(TapTimingTest, AStopWithoutSpeedReportsAtOnceAndActivatingTwiceMakesOneDecision) {
    Make(Type::Custom);
    meter->ActivateInput();
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 1u);
    meter->CustomValueSet(0.3f);
    // No frame is stepped after this touch, so the decision has to arrive inside the call itself.
    Touch(EventName::TouchEnd);
    EXPECT_EQ(decisions, std::vector<float>{0.3f}) << "a custom meter has no speed to brake";
    EXPECT_EQ(busDecisions, std::vector<float>{0.3f});
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 0u);
}

TEST_F(TapTimingTest, CustomDecisionListenersFireOnce) {
    Make(Type::Custom);
    int heard = 0;
    meter->AddCustomDecisionCompleteEvent(engine::Delegate<float>::FromFunction([&](float) { ++heard; }, "once"));
    meter->TouchEndCustomCall();
    // Startover makes the meter wait for input again. The second decision then reaches the
    // permanent listener but not the custom one, which was dropped after its first call.
    meter->Startover();
    EXPECT_TRUE(meter->isWaitingInput);
    meter->TouchEndCustomCall();
    EXPECT_EQ(decisions.size(), 2u);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(meter->isWaitingInput);
}

TEST_F(TapTimingTest, AStopTakesTheInputAtOnceAndOnAnInactiveMeterReportsNothing) {
    Make(Type::Custom);
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 1u);
    meter->Stop(10, {});
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 0u) << "the stop itself takes the touches away";
    meter->gameObject().SetActive(false);
    meter->gameObject().SetActive(true);  // subscribed again by the enable
    EXPECT_EQ(Events::GetEvent(EventName::TouchEnd)->Count(), 1u);

    engine::Object* parent = engine::Object::Create("parent");
    meter->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // Forgets anything the first stop reported, so that the list can only fill from the second
    // one. The meter's own switch is still on here; it is inactive through its parent alone.
    decisions.clear();
    meter->Stop(10, {});
    for (int i = 0; i < 120; ++i) world.Step();
    EXPECT_TRUE(decisions.empty());
}

TEST_F(TapTimingTest, CustomValuesReachOnlyCustomMeters) {
    Make(Type::RepetitiveTap);
    meter->CustomValueSet(0.7f);
    EXPECT_EQ(meter->currentValue, 0.0f);
}

}  // namespace taptiming_test
