/*
 * Checks the easing curves by number, by sampled values and by shape, along with the fallback for
 * numbers that have no curve and the back-and-forth helper. One table feeds the tests that loop
 * over curves, so a new row is covered by both the endpoint and the range checks.
 */
#include "framework/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QZGameBase {
namespace {

// Scenes store the easing as its number, so every row starts from the stored number.
struct CurveCase {
    int stored;
    const char* name;
    // The curve's own function, kept beside its number so that a wrong mapping in Ease shows up.
    float (*curve)(float);
    float atQuarter;
    float atThreeQuarters;
};

// In and Out rows mirror each other, which helps when adding one: OutSine at 0.75 is 1 minus
// InSine at 0.25, 1 - 0.0761205 = 0.9238795.
const CurveCase kCurves[] = {
    {1, "Linear", &Easings::Linear, 0.25f, 0.75f},
    {2, "InSine", &Easings::EaseInSine, 0.0761205f, 0.6173166f},
    {3, "OutSine", &Easings::EaseOutSine, 0.3826834f, 0.9238795f},
    {4, "InOutSine", &Easings::EaseInOutSine, 0.1464466f, 0.8535534f},
    {17, "InExpo", &Easings::EaseInExpo, 0.0055243f, 0.1767767f},
    {18, "OutExpo", &Easings::EaseOutExpo, 0.8232233f, 0.9944757f},
    {20, "InCirc", &Easings::EaseInCirc, 0.0317542f, 0.3385622f},
    {21, "OutCirc", &Easings::EaseOutCirc, 0.6614378f, 0.9682458f},
    {22, "InOutCirc", &Easings::EaseInOutCirc, 0.0669873f, 0.9330127f},
    {27, "OutBack", &Easings::EaseOutBack, 0.8174097f, 1.0641366f},
};

TEST(EasingTest, EveryCurveRunsFromZeroToOneThroughItsShape) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        auto easing = static_cast<Easing>(c.stored);
        // The ends must be met closely. A bare 2^(10(t-1)) gives about 0.00098 at t = 0, far
        // outside this tolerance.
        EXPECT_NEAR(Easings::Ease(0.0f, easing), 0.0f, 1e-6f);
        EXPECT_NEAR(Easings::Ease(1.0f, easing), 1.0f, 1e-6f);
        EXPECT_NEAR(Easings::Ease(0.25f, easing), c.atQuarter, 1e-5f);
        EXPECT_NEAR(Easings::Ease(0.75f, easing), c.atThreeQuarters, 1e-5f);
        // Exact equality, since Ease should return just what the curve's function returns.
        for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(Easings::Ease(t, easing), c.curve(t)) << "t = " << t;
    }
}

TEST(EasingTest, CurvesOtherThanOutBackStayInRangeAndNeverTurnBack) {
    for (const auto& c : kCurves) {
        // OutBack rises above 1 and then falls, so it would break both the upper bound and the
        // no-turning-back check.
        if (c.stored == static_cast<int>(Easing::OutBack)) continue;
        SCOPED_TRACE(c.name);
        float previous = c.curve(0.0f);
        for (int i = 1; i <= 1000; ++i) {
            float t = static_cast<float>(i) / 1000.0f;
            float value = c.curve(t);
            ASSERT_FALSE(std::isnan(value)) << "t = " << t;
            // The small slack absorbs float rounding between neighbouring samples on the flat
            // parts of a curve.
            ASSERT_GE(value, previous - 1e-6f) << "t = " << t;
            ASSERT_GE(value, -1e-6f) << "t = " << t;
            ASSERT_LE(value, 1.0f + 1e-6f) << "t = " << t;
            previous = value;
        }
    }
}

TEST(EasingTest, OutBackOvershootsOnceAndSettles) {
    float peak = 0.0f;
    float peakAt = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        float value = Easings::EaseOutBack(t);
        // Strictly greater, so the first sample to reach the maximum gives `peakAt`.
        if (value > peak) {
            peak = value;
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    EXPECT_GT(Easings::EaseOutBack(0.9f), 1.0f);  // comes back down to 1 from above
}

TEST(EasingTest, ValuesWithoutACurveEaseLinearly) {
    // Picked around the numbers in the table: 5 follows 4, 16 precedes 17, 19 lies between 18 and
    // 20, and 26 and 28 surround 27.
    for (int stored : {0, 5, 16, 19, 26, 28, -1, 1000}) {
        for (float t : {0.0f, 0.3f, 0.9f, 1.0f}) {
            EXPECT_EQ(Easings::Ease(t, static_cast<Easing>(stored)), t) << "easing " << stored << ", t = " << t;
        }
    }
}

TEST(EasingTest, Pong01GoesBackAndForth) {
    struct Case {
        float x;
        float expected;
    };
    // The pattern repeats every 2. For 3.75 the remainder is 1.75, which is above 1 and is
    // mirrored to 2 - 1.75 = 0.25; for 10.5 it is 0.5 and stays.
    const Case cases[] = {
        {0.0f, 0.0f},   {0.5f, 0.5f},   {1.0f, 1.0f},   {1.5f, 0.5f},  {2.0f, 0.0f},
        {2.25f, 0.25f}, {3.75f, 0.25f}, {10.5f, 0.5f},
        // fmod keeps the sign of x, and only results above 1 are mirrored.
        {-0.5f, -0.5f}, {-1.5f, -1.5f}, {-2.25f, -0.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Easings::Pong01(c.x), c.expected, 1e-6f) << "x = " << c.x;
}

}  // namespace
}  // namespace QZGameBase
