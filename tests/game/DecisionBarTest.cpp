/*
 * Checks the decision bar on two levels: its static formulas against tables of expected values,
 * and the whole bar driven frame by frame in a small world. Runway builds the bar, its tap meter
 * and a player; a test places the player, calls SetCalculations, and steps the world so that the
 * distance drives the value. Results are recorded twice, as TapTimingDecisionComplete payloads and
 * as calls of the reaction, because a decision without a tap reports the first but not the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Events.h"
#include "framework/TapTiming.h"
#include "game/ui/CustomBar.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

TEST(DecisionBar, ValueRisesFromMaxDistanceToBuffer) {
    struct Case { float d, max, buffer, value; };
    // From max outwards the value is 0 and from the buffer inwards it is 1, with a cosine ease
    // between. At 5.25 the player has come (10 - 5.25) / 9.5 = 0.5 of the way, which gives 1 -
    // cos(45 degrees), about 0.29. Where max equals the buffer, the buffer wins at the edge.
    const Case cases[] = {
        {12, 10, 0.5f, 0},  {10, 10, 0.5f, 0}, {0.5f, 10, 0.5f, 1}, {0.1f, 10, 0.5f, 1},
        {5.25f, 10, 0.5f, 1 - std::cos(0.5f * 3.1415927f / 2)},
        {3, 3, 3, 1}, {3.5f, 3, 3, 0},  // no rising stretch: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CustomBar::ValueForDistance(c.d, c.max, c.buffer), c.value, 1e-5f) << c.d << " " << c.max << " " << c.buffer;
}

TEST(DecisionBar, GradesSplitAtTheirUpperEdges) {
    struct Case { float val; int caption; };
    // A value exactly on an edge falls into the lower range: 0.886 gives 2 and 0.48 gives 3.
    const Case cases[] = {{1, 1}, {0.887f, 1}, {0.886f, 2}, {0.6f, 2}, {0.481f, 2}, {0.48f, 3}, {0, 3}};
    for (const Case& c : cases) EXPECT_EQ(CustomBar::GradeFor(c.val), c.caption) << c.val;
}

TEST(DecisionBar, ShowDistanceShrinksWithTheLevelButNotBelowThree) {
    struct Case { float max; int level; float expected; };
    // Levels above 20 count as 20. The sine peaks near level 17, which leaves about 6.00, while
    // level 20 leaves about 6.20. With a max of 5, level 20 would leave 1.20, so the lower limit
    // of 3 applies.
    const Case cases[] = {
        {10, 1, 10 - 4 * std::sin(0.06f * 3.1415927f / 2)},
        {10, 17, 10 - 4 * std::sin(17 * 0.06f * 3.1415927f / 2)},
        {10, 20, 10 - 4 * std::sin(20 * 0.06f * 3.1415927f / 2)},
        {10, 40, 10 - 4 * std::sin(20 * 0.06f * 3.1415927f / 2)},
        {5, 20, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(CustomBarSetter::ShowDistance(c.max, c.level), c.expected, 1e-4f) << c.level;
    EXPECT_NEAR(10 - CustomBarSetter::ShowDistance(10, 1), 0.38f, 0.01f);
    EXPECT_NEAR(10 - CustomBarSetter::ShowDistance(10, 20), 3.80f, 0.01f);
}

// A bar with its custom meter, a player walking past a target.
struct Runway {
    engine::World world;
    CustomBar* bar = nullptr;
    QZGameBase::TapTiming* meter = nullptr;
    Object* player = nullptr;
    std::vector<float> decisions;
    int customCalls = 0;
    engine::SceneEvent<float> onDecisionEnd;

    Runway() {
        Object* o = Object::Create("Bar");
        o->AddComponent<engine::CanvasGroup>()->alpha = 0;
        meter = o->AddComponent<QZGameBase::TapTiming>();
        meter->tapType = QZGameBase::TapTiming::TapType::Custom;
        bar = o->AddComponent<CustomBar>();
        bar->tapTiming = meter;
        player = Object::Create("Player");
        Events::AddEvent(EventName::TapTimingDecisionComplete,
                         engine::Delegate<const engine::Boxed&>::FromFunction(
                             [this](const engine::Boxed& b) { decisions.push_back(b.AsFloat(-1)); }, "record"));
        onDecisionEnd.AddListener(nullptr, [this](float) { ++customCalls; });
        world.Step();
    }
    void At(float z) { player->transform().SetPosition({0, 0, z}); }
};

TEST(DecisionBar, NoTapHidesAndReportsZeroOnceWithoutTheReaction) {
    Runway r;
    r.At(-20);
    r.bar->SetCalculations(&r.player->transform(), {0, 0, 0}, 10, 0.5f, &r.onDecisionEnd);
    r.bar->Show();
    // The approach ends at distance 0, inside the buffer, so the value stands at 1 when StopOnZero
    // is called. The walk away then passes 10, where the value is 0 again.
    for (float z = -9; z <= 0; z += 1) {
        r.At(z);
        r.world.Step();
    }
    EXPECT_NEAR(r.meter->currentValue, 1.0f, 1e-5f);
    r.bar->StopOnZero();
    for (float z = 1; z <= 15; z += 1) {
        r.At(z);
        r.world.Step();
    }
    ASSERT_EQ(r.decisions.size(), 1u);
    EXPECT_EQ(r.decisions[0], 0.0f);
    EXPECT_EQ(r.customCalls, 0);
    // These frames let the group fade out and show that a player left standing beyond max brings
    // no second report.
    r.world.StepFrames(30);
    EXPECT_FLOAT_EQ(r.bar->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(r.decisions.size(), 1u);
}

// The restart of a new decision opens the meter to input already, before the bar shows.
TEST(DecisionBar, ANewDecisionTakesTapsFromItsRestart) {
    Runway r;
    r.At(-20);
    r.bar->SetCalculations(&r.player->transform(), {0, 0, 0}, 10, 0.5f, &r.onDecisionEnd);
    EXPECT_TRUE(r.meter->isWaitingInput);
    // Neither Show nor a world step comes before this tap, so SetCalculations alone must have
    // opened the meter.
    Events::InvokeEvent(EventName::TouchEnd, 0);
    r.world.StepFrames(20);
    EXPECT_FALSE(r.meter->isWaitingInput);
}

TEST(DecisionBar, TapLocksTheValueAndRunsTheReaction) {
    Runway r;
    r.At(-3);
    r.bar->SetCalculations(&r.player->transform(), {0, 0, 0}, 10, 0.5f, &r.onDecisionEnd);
    r.bar->Show();
    r.world.Step();
    Events::InvokeEvent(EventName::TouchEnd, 0);
    r.world.StepFrames(20);
    ASSERT_EQ(r.decisions.size(), 1u);
    // At distance 3 this is 1 - cos(7 / 9.5 * pi / 2), about 0.60.
    EXPECT_NEAR(r.decisions[0], CustomBar::ValueForDistance(3, 10, 0.5f), 1e-4f);
    EXPECT_EQ(r.customCalls, 1);
}

}  // namespace
