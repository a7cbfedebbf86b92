/*
 * Drives a popularity meter frame by frame and compares its shared value, its fill image and its
 * crown with worked numbers. Popularity is static, and building a Meter brings it back to the
 * start value. After that a test ends the first touch, which starts the drain, sets Popularity to
 * suit its case, and then raises events or lets time pass. Expected values allow for 0.035 of
 * drain a second, or about 0.0006 a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"
#include "game/characters/CharSetTiming.h"
#include "game/ui/PopularityBar.h"

namespace {

using engine::Object;
using QZGameBase::EventName;
using QZGameBase::Events;

// The listener holds a reference to counter, so the counter has to outlive it. Meter passes its
// own fields.
int Count(EventName name, int& counter) {
    Events::AddEvent(name, engine::Delegate<const engine::Boxed&>::FromFunction([&counter](const engine::Boxed&) { ++counter; }, "count"));
    return 0;
}

// A meter with its fill image and a crown whose first child is the picture.
struct Meter {
    engine::World world;
    PopularityBar* bar = nullptr;
    engine::Image* fill = nullptr;
    Object* picture = nullptr;
    int full = 0, notFull = 0, failed = 0;

    Meter() {
        Object* o = Object::Create("Meter");
        // Starting from 0 lets a test see that the bar itself fades the group in.
        o->AddComponent<engine::CanvasGroup>()->alpha = 0;
        fill = Object::Create("Fill", &o->transform())->AddComponent<engine::Image>();
        Object* crown = Object::Create("Crown", &o->transform());
        picture = Object::Create("Picture", &crown->transform());
        picture->SetActive(false);
        bar = o->AddComponent<PopularityBar>();
        // The image and crown are assigned, and the counters registered, before the first Step, so
        // the bar's start finds its parts and no early event is missed.
        bar->fillImg = fill;
        bar->crown = &crown->transform();
        Count(EventName::PopularityFull, full);
        Count(EventName::PopularityNotFull, notFull);
        Count(EventName::ArcadeFail, failed);
        world.Step();
    }
    void FirstTouchEnds() {
        Events::InvokeEvent(EventName::TouchEnd, 0);
        // This Step already drains one frame, which is the extra 1/60 s in the expected value of
        // the first test.
        world.Step();
    }
    // Rounding matters because a product such as 0.05f * 60 may land just under a whole number,
    // and a plain cast would then lose a frame.
    void Seconds(float s) { world.StepFrames(static_cast<int>(std::lround(s * 60))); }
};

TEST(PopularityMeter, StartsAtStartValueAndWaitsForTheFirstTouch) {
    Meter m;
    EXPECT_FLOAT_EQ(*PopularityBar::Popularity, 0.35f);
    EXPECT_FLOAT_EQ(m.fill->fillAmount, 0.35f);
    m.Seconds(2);
    EXPECT_FLOAT_EQ(*PopularityBar::Popularity, 0.35f) << "no drain before the first touch ends";
    m.FirstTouchEnds();
    m.Seconds(1);
    EXPECT_NEAR(*PopularityBar::Popularity, 0.35f - 0.035f * (1.0f + 1.0f / 60), 0.002f);
    EXPECT_FLOAT_EQ(m.bar->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "faded in";
}

// The change is the square root of the value's size times 0.16, with the value's sign: 0.25 gives
// 0.5 * 0.16 = 0.08, and -0.05 gives about -0.036.
TEST(PopularityMeter, DecisionsFillBySquareRootRule) {
    struct Case { float value; float delta; };
    const Case cases[] = {{1.0f, 0.16f}, {0.25f, 0.08f}, {0.0f, 0.0f}, {-0.05f, -std::sqrt(0.05f) * 0.16f}};
    for (const Case& c : cases) {
        Meter m;
        m.FirstTouchEnds();
        PopularityBar::Popularity = 0.5f;
        Events::InvokeEvent(EventName::TapTimingDecisionComplete, c.value);
        // No frame has passed since the event, so Popularity takes the whole change at once while
        // the image is still catching up.
        EXPECT_NEAR(*PopularityBar::Popularity, 0.5f + c.delta, 1e-5f) << c.value;
        EXPECT_TRUE(m.bar->isFilling);
        // A fill lasts a quarter second per unit of value. The added 0.05 s is three frames of
        // margin, so even the value 0 gets time to clear its flag.
        m.Seconds(std::fabs(c.value) * 0.25f + 0.05f);
        EXPECT_FALSE(m.bar->isFilling) << c.value;
        EXPECT_NEAR(m.fill->fillAmount, std::min(0.5f + c.delta, 1.0f), 0.01f) << c.value;
    }
}

TEST(PopularityMeter, FullBarShowsCrownUntilSurplusDrains) {
    Meter m;
    m.FirstTouchEnds();
    PopularityBar::Popularity = 1.02f;
    m.world.Step();
    EXPECT_TRUE(m.bar->crownActive);
    EXPECT_TRUE(m.picture->activeSelf());
    EXPECT_EQ(m.full, 1);
    EXPECT_FLOAT_EQ(m.fill->fillAmount, 1.0f);
    // After this wait the value is about 1.0019. The next 0.2 s takes it to about 0.995, which
    // removes the crown.
    m.Seconds(0.5f);
    EXPECT_TRUE(m.bar->crownActive) << "1.02 drains below 1 only after about 0.57 s";
    m.Seconds(0.2f);
    EXPECT_FALSE(m.bar->crownActive);
    EXPECT_FALSE(m.picture->activeSelf());
    EXPECT_EQ(m.notFull, 1);
    EXPECT_EQ(m.full, 1);
}

TEST(PopularityMeter, EmptyMeterFailsOnceAndResurrectsOnEnable) {
    Meter m;
    m.FirstTouchEnds();
    // 0.01 is used up after about 0.29 s, well inside the second that follows.
    PopularityBar::Popularity = 0.01f;
    m.Seconds(1);
    EXPECT_TRUE(m.bar->isFailed);
    EXPECT_EQ(m.failed, 1);
    m.Seconds(1);
    EXPECT_EQ(m.failed, 1) << "raised once per failure";
    m.bar->gameObject().SetActive(false);
    // Enabling alone revives the meter: no Step follows, and the value is the start value plus one
    // full gain, 0.35 + 0.16 = 0.51.
    m.bar->gameObject().SetActive(true);
    EXPECT_FALSE(m.bar->isFailed);
    EXPECT_NEAR(*PopularityBar::Popularity, 0.35f + 0.16f, 1e-5f);
}

TEST(PopularityMeter, WrongPickDropsTheBonusAndFirstOutfitIsIgnored) {
    Meter m;
    m.FirstTouchEnds();
    CharSetTiming::SuccessMultiply = 2;
    PopularityBar::Popularity = 0.5f;
    Events::InvokeEvent(EventName::CharacterSetDC);  // the scene's first body
    m.Seconds(0.1f);
    EXPECT_NEAR(*PopularityBar::Popularity, 0.5f, 0.01f);

    float before = *PopularityBar::Popularity;
    // The flag set here turns the next CharacterSetDC into a loss of about 0.036 and is cleared by
    // it, so the pick after that gains about 0.143 again.
    Events::InvokeEvent(EventName::WrongSelection);
    Events::InvokeEvent(EventName::CharacterSetDC);
    m.Seconds(0.05f);
    EXPECT_NEAR(*PopularityBar::Popularity, before - std::sqrt(0.05f) * 0.16f, 0.003f);
    EXPECT_FALSE(m.bar->wrongSelection);

    before = *PopularityBar::Popularity;
    m.Seconds(0.2f);
    before = *PopularityBar::Popularity;
    Events::InvokeEvent(EventName::CharacterSetDC);
    m.Seconds(0.05f);
    EXPECT_NEAR(*PopularityBar::Popularity, before + std::sqrt(0.8f) * 0.16f, 0.003f);
}

TEST(PopularityMeter, EachFillsEndClearsTheFillingFlag) {
    Meter m;
    m.FirstTouchEnds();
    PopularityBar::Popularity = 0.3f;
    // Both fills run together. The first ends after 0.025 s and clears the flag, although the
    // second still has about 0.15 s to go when it is checked.
    Events::InvokeEvent(EventName::TapTimingDecisionComplete, 0.1f);  // 0.025 s fill
    Events::InvokeEvent(EventName::TapTimingDecisionComplete, 1.0f);  // 0.25 s fill
    m.Seconds(0.1f);
    EXPECT_FALSE(m.bar->isFilling) << "the short fill's end lets the bar drain again";
}

TEST(PopularityMeter, ColourRuleBlendsRedToWhite) {
    EXPECT_EQ(PopularityBar::GetTargetColor(0), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(PopularityBar::GetTargetColor(1), (engine::Color{1, 1, 1, 1}));
    engine::Color mid = PopularityBar::GetTargetColor(0.5f);
    // Green follows a quarter sine wave, so halfway it is about 0.707 and not the 0.5 of a
    // straight blend.
    EXPECT_NEAR(mid.g, std::sin(0.5f * 3.1415927f / 2), 1e-4f);
}

}  // namespace
