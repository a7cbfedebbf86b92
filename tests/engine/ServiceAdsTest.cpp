/*
 * Checks the simulated ad service by recording each event and observer call with the frame it came
 * on. A test sets an outcome, asks for an ad and steps the world, then compares the whole record,
 * so order, timing and surplus events are all covered. Because the service's state is static, the
 * fixture unhooks its observer and launch source, and tests that need a fresh start call Restart.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/LaunchSettings.h"
#include "engine/services/AdMediation.h"
#include "tests/engine/CoreFixture.h"

namespace {

using engine::AdEvent;
using engine::AdMediation;
using engine::AdOutcome;
using engine::AdType;
using Kind = AdEvent::Kind;

// One event as it was heard. The frame is part of the equality, so an event that comes a frame
// early or late fails the comparison.
struct Heard {
    Kind kind;
    AdType type;
    std::string placement;
    int errorCode;
    int frame;
    bool operator==(const Heard&) const = default;
};

class ServiceAdsTest : public coretest::CoreTest {
protected:
    ServiceAdsTest() { Listen(); }
    // The observer captures this, so it must be unhooked before the fixture goes away.
    ~ServiceAdsTest() override {
        AdMediation::SetObserver(nullptr);
        engine::LaunchSettings::SetSource(nullptr);
    }
    // Has to run again after each Restart. The exact comparisons rely on the restart having
    // dropped the earlier listener, since otherwise each event would be recorded twice.
    void Listen() {
        heard.clear();
        ops.clear();
        AdMediation::AddListener(engine::ActionT<const AdEvent&>::Unowned([this](const AdEvent& e) {
            heard.push_back({e.kind, e.type, e.placement, e.errorCode, engine::Time::frameCount});
            EXPECT_EQ(e.network, AdMediation::kNetwork);
        }));
        AdMediation::SetObserver([this](const std::string& op, AdType, const std::string&) {
            ops.push_back(op + " @" + std::to_string(engine::Time::frameCount));
        });
    }
    std::vector<Heard> heard;
    std::vector<std::string> ops;
};

TEST_F(ServiceAdsTest, AShowEndsAsTheOutcomeSaysWithEveryEventOnALaterFrame) {
    // The expected frames follow from the request at frame 1: the ad opens at 2, completes 60
    // frames later at 62 and closes at 63. An interstitial also reports "completed" to the
    // observer, but raises no Rewarded event.
    struct Case {
        const char* what;
        AdOutcome outcome;
        AdType type;
        std::vector<Heard> events;
        std::vector<std::string> ops;
    };
    // Shown at frame 1; the ad stays up for 1 s of unscaled time (60 frames).
    const Case cases[] = {
        {"rewarded, complete", AdOutcome::Complete, AdType::Rewarded,
         {{Kind::Opened, AdType::Rewarded, "rewind", 0, 2}, {Kind::Rewarded, AdType::Rewarded, "rewind", 0, 62},
          {Kind::Closed, AdType::Rewarded, "rewind", 0, 63}},
         {"request @1", "shown @2", "completed @62", "closed @63"}},
        {"interstitial, complete", AdOutcome::Complete, AdType::Interstitial,
         {{Kind::Opened, AdType::Interstitial, "rewind", 0, 2}, {Kind::Closed, AdType::Interstitial, "rewind", 0, 63}},
         {"request @1", "shown @2", "completed @62", "closed @63"}},
        {"rewarded, fail", AdOutcome::Fail, AdType::Rewarded,
         {{Kind::ShowFailed, AdType::Rewarded, "rewind", AdMediation::kInternalError, 2}},
         {"request @1", "failed @2"}},
        {"interstitial, none ready", AdOutcome::NoneReady, AdType::Interstitial,
         {{Kind::ShowFailed, AdType::Interstitial, "rewind", AdMediation::kNoFillError, 2}},
         {"request @1", "failed @2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from frame 0 again, and the step below brings it to frame 1, which the
        // expected numbers count from.
        Restart();
        Listen();
        world().Step();
        AdMediation::SetOutcome(c.outcome);
        // An ad set to fail still reports ready; its failure shows up after the show call.
        EXPECT_EQ(AdMediation::IsReady(c.type, "rewind"), c.outcome != AdOutcome::NoneReady);
        if (c.type == AdType::Rewarded) AdMediation::ShowRewarded("rewind");
        else AdMediation::ShowInterstitial("rewind");
        EXPECT_TRUE(heard.empty()) << "nothing is raised inside the show call";
        engine::Time::timeScale = 0;  // the game freezes for the ad; the ad's clock is unscaled
        // Runs to frame 71, well past the close at 63, so a late extra event would be caught.
        world().StepFrames(70);
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(ops, c.ops);
        EXPECT_FALSE(AdMediation::IsShowing());
    }
}

TEST_F(ServiceAdsTest, TheLaunchSettingAndPlacementsDecideReadiness) {
    engine::LaunchSettings launch;
    launch.ads = "none";
    // The lambda holds its own copy of launch, so a later change to launch.ads needs another
    // SetSource, and a Restart before it shows.
    engine::LaunchSettings::SetSource([launch] { return launch; });
    Restart();
    EXPECT_EQ(AdMediation::Outcome(), AdOutcome::NoneReady);
    EXPECT_FALSE(AdMediation::IsReady(AdType::Rewarded, "clone"));

    // An unknown value falls back to Complete and logs one error that names it.
    launch.ads = "sometimes";
    engine::LaunchSettings::SetSource([launch] { return launch; });
    Restart();
    EXPECT_EQ(AdMediation::Outcome(), AdOutcome::Complete);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"ads", "sometimes"}), 1);

    AdMediation::SetPlacementReady("clone", false);
    EXPECT_FALSE(AdMediation::IsReady(AdType::Rewarded, "clone"));
    EXPECT_TRUE(AdMediation::IsReady(AdType::Rewarded, "dare"));
}

// Both shows are requested at frame 1. At frame 2 the first ad opens and the second is refused;
// the outcome changes at frame 3, and the open ad fails at frame 4.
TEST_F(ServiceAdsTest, ASecondShowFailsAndAChangedOutcomeEndsTheAdThatIsUp) {
    AdMediation::SetShowSeconds(10);
    world().Step();
    AdMediation::ShowRewarded("clone");
    AdMediation::ShowInterstitial("level_success");
    world().StepFrames(2);
    EXPECT_TRUE(AdMediation::IsShowing());
    AdMediation::SetOutcome(AdOutcome::Fail);  // the sim's `ad fail` step while the ad is up
    world().StepFrames(2);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(heard, (std::vector<Heard>{{Kind::Opened, AdType::Rewarded, "clone", 0, 2},
                                         {Kind::ShowFailed, AdType::Interstitial, "level_success", AdMediation::kInternalError, 2},
                                         {Kind::ShowFailed, AdType::Rewarded, "clone", AdMediation::kInternalError, 4}}));
    // The ad opened at frame 2 for 10 s, so its normal end was due at about frame 602; this runs
    // to 705.
    world().StepFrames(700);
    EXPECT_EQ(heard.size(), 3u) << "the ended ad's scheduled end does nothing";
}

TEST_F(ServiceAdsTest, AListenerWhoseOwnerIsGoneIsSkipped) {
    engine::Object* owner = engine::Object::Create("glue");
    int calls = 0;
    AdMediation::AddListener(engine::ActionT<const AdEvent&>(owner, [&](const AdEvent&) { ++calls; }));
    // Adds 100 instead of 1, so a call to the removed listener would give 101 and be told apart
    // from the owned one.
    int removed = AdMediation::AddListener(engine::ActionT<const AdEvent&>::Unowned([&](const AdEvent&) { calls += 100; }));
    AdMediation::RemoveListener(removed);
    AdMediation::ShowRewarded("a");
    world().Step();
    EXPECT_EQ(calls, 1);
    // The ad is still up here, so its reward and close events arrive after the owner is gone.
    engine::Object::Destroy(owner);
    world().StepFrames(70);
    EXPECT_EQ(calls, 1);
}

}  // namespace
