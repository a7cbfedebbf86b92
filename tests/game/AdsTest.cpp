/*
 * Sends ad requests through the ad glue in a simulated game and checks what the requester, the
 * game clock, the sound volume, the trace and the bus events show afterwards. A shown ad holds
 * timeScale at 0, so waits are measured in unscaled time, and the outcome comes back through a
 * callback bound to an owner. Interstitials must first pass a pacing rule made of elapsed time, a
 * pass count and the loaded level. A rewarded ad sets that count back, which delays the next
 * interstitial. The pacing settings and counters are static members, reached without an instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/shell/Ads.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/MessageBoxControl.h"
#include "game/ui/SimpleCanvasGroupFade.h"
#include "game/ui/SuccessUI.h"
#include "engine/core/World.h"
#include "services/Quennet/BriskSDK.h"
#include "tests/support/Sim.h"

namespace {

using QZGameBase::EventName;

// The service host with the ad glue on it, and a requester that records its callbacks.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = engine::Object::Create("QZ Extensions");
        ads = host->AddComponent<Ads>();
        engine::Object::DontDestroyOnLoad(host);
        // One frame lets the glue start, so the fixture's tests begin with a started instance.
        // AdsUnstartedTest covers requests made before that point.
        game.Step();
    }
    // Counts the requests that got through to the trace. A request refused by pacing writes no
    // such line, so 0 means that nothing was asked for, not that an ad failed.
    int Requests(const std::string& type) const {
        int n = 0;
        for (const auto& line : game.TraceOfKind("ad"))
            if (line["op"] == "request" && line["type"] == type) ++n;
        return n;
    }
    // Unscaled time keeps running while an ad holds timeScale at 0. The 1e-9 keeps a rounding
    // error in the time from costing one more frame.
    void RunToUnscaled(double t) {
        game.RunUntil([t] { return engine::Time::unscaledTimeExact >= t - 1e-9; });
    }
    // The callback is bound to the ads component as its owner. Each answer is appended, so a test
    // can tell a missing answer from a false one and can notice a repeated one.
    Ads::AdCallback Recorder() {
        return Ads::AdCallback(ads, [this](bool ok) { results.push_back(ok); });
    }
    std::vector<std::string> StringPayloads(const std::string& event) const {
        std::vector<std::string> out;
        // A payload that is not a string becomes "?", so it shows up as a mismatch in the
        // comparison instead of being read as text.
        for (const auto& line : game.Events(event)) out.push_back(line["payload"].is_string() ? line["payload"].get<std::string>() : "?");
        return out;
    }

    sim::Sim game;
    engine::Object* host = nullptr;
    Ads* ads = nullptr;
    std::vector<bool> results;
};

TEST(AdsPacingTest, InterstitialPacingFollowsTheRemoteRule) {
    struct Case {
        const char* name;
        // Dependency 0 asks for both the interval and the count, and 1 is content with either. The
        // value 2 matches neither rule, so it refuses even with an interval and a frequency of 0.
        int interval, frequency, dependency, firstShowAt, level;
        std::vector<double> at;     // unscaled request times
        std::vector<bool> shown;
    };
    // With an interval of 30, a show at 31 s blocks a request at 41 s, only 10 s later, but not
    // one at 64 s, 33 s later. With frequency 3 under OR, the counts 1 and 2 are refused and the
    // third request passes, although 600 s are far away. With frequency 2 under AND, the request
    // at 31 s meets the interval but counts only 1; the one at 32 s counts 2 and passes.
    const std::vector<Case> cases = {
        {"the first needs the interval", 30, 1, 0, 0, 1, {10}, {false}},
        {"two requests 10 s apart", 30, 1, 0, 0, 1, {31, 41}, {true, false}},
        {"after the interval again", 30, 1, 0, 0, 1, {31, 64}, {true, true}},
        {"OR with frequency 3", 600, 3, 1, 0, 1, {1, 2, 3}, {false, false, true}},
        {"AND waits for the count", 30, 2, 0, 0, 1, {31, 32}, {false, true}},
        {"first show at level 3", 30, 1, 0, 3, 2, {31}, {false}},
        {"first show reached", 30, 1, 0, 3, 3, {31}, {true}},
        {"an unknown dependency never passes", 0, 0, 2, 0, 1, {5}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request times of a case count from the start of its own game, so the cases cannot
        // share one.
        sim::Sim run;
        engine::Object* h = engine::Object::Create("QZ Extensions");
        h->AddComponent<Ads>();
        run.Step();
        RemoteConfig::InterstitialTimeInterval = c.interval;
        RemoteConfig::InterstitialFrequency = c.frequency;
        RemoteConfig::InterstitialDependency = static_cast<AdDependency>(c.dependency);
        RemoteConfig::InterstitialFirstShowAt = c.firstShowAt;
        SuccessUI::CurrentLoadedLevel = c.level;
        for (size_t i = 0; i < c.at.size(); ++i) {
            run.RunUntil([&] { return engine::Time::unscaledTimeExact >= c.at[i] - 1e-9; });
            // The callback is empty here, so the verdict is read from the trace: a request that
            // passes the pacing adds its line before the call returns.
            int before = 0;
            for (const auto& line : run.TraceOfKind("ad")) before += line["op"] == "request";
            Ads::ShowInterstitialAd("level_success", {});
            int after = 0;
            for (const auto& line : run.TraceOfKind("ad")) after += line["op"] == "request";
            EXPECT_EQ(after > before, c.shown[i]) << "request " << i << " at " << c.at[i];
            run.StepSeconds(0.1);
        }
    }
}

TEST_F(AdsTest, RefusedRequestsStillCountAndFirstShowAtKeepsCounting) {
    // Level 2 is below the first-show level 3, so the request is refused, yet it still raises the
    // pass count to 1.
    RemoteConfig::InterstitialFirstShowAt = 3;
    SuccessUI::CurrentLoadedLevel = 2;
    RunToUnscaled(31);
    Ads::ShowInterstitialAd("level_success", {});
    EXPECT_EQ(*Ads::InterstitialPassCount, 1);
    EXPECT_EQ(Requests("interstitial"), 0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "a refused request does not freeze";
}

TEST_F(AdsTest, AShownInterstitialFreezesTheGameThenResumesAndCallsBack) {
    RunToUnscaled(31);
    Ads::ShowInterstitialAd("level_success", Recorder());
    // No frame has run since the request: the freeze, the mute and the stop event all happen
    // inside the call.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(game.SawEvent("AdGameStop"));
    game.RunUntil([this] { return !results.empty(); });
    EXPECT_EQ(results, std::vector<bool>{true});
    // No frame is stepped after the callback is seen, so time and volume must be back by the end
    // of the frame that delivered the answer.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_TRUE(game.SawEvent("AdGameResume"));
    // The first shown ad already carries its own placement.
    EXPECT_EQ(StringPayloads("AdShown_INTERSTITIAL"), std::vector<std::string>{"level_success"});
    EXPECT_EQ(StringPayloads("AdSuccess_INTERSTITIAL"), std::vector<std::string>{"level_success"});
    // A show restarts both pacing inputs: the count returns to 0 and the last-shown time moves to
    // the present, with 0.1 s allowed for the frames in between.
    EXPECT_EQ(*Ads::InterstitialPassCount, 0);
    EXPECT_NEAR(*Ads::InterstitialLastShown, engine::Time::unscaledTime, 0.1f);
}

TEST_F(AdsTest, AFailedInterstitialResumesAndCallsBackFalse) {
    engine::AdMediation::SetOutcome(engine::AdOutcome::Fail);
    RunToUnscaled(31);
    Ads::ShowInterstitialAd("level_success", Recorder());
    game.RunUntil([this] { return !results.empty(); }, 5.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// With nothing to take the show (the bridge gone, or its mechanism), no ad event would ever
// come: the request fails at once, the game resumes and the requester hears false.
TEST(AdsUnshownTest, ARequestNothingCanShowFailsAtOnceAndResumes) {
    for (const char* gone : {"BriskSDK", "InterstitialMechanism"}) {
        SCOPED_TRACE(gone);
        sim::Sim game;
        engine::Object* host = engine::Object::Create("QZ Extensions");
        Ads* ads = host->AddComponent<Ads>();
        ASSERT_NE(Quennet::Briskline::BriskSDK::Instance(), nullptr);
        game.Step();
        engine::Object* target = nullptr;
        for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
            if (o->name == gone) target = o;
        ASSERT_NE(target, nullptr);
        engine::Object::Destroy(target);
        game.RunUntil([] { return engine::Time::unscaledTimeExact >= 31; });
        std::vector<bool> results;
        Ads::ShowInterstitialAd("level_success", Ads::AdCallback(ads, [&](bool ok) { results.push_back(ok); }));
        // Checked without stepping the game after the request, so the answer, the running clock
        // and the volume must all be in place when the call returns.
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(engine::AudioListener::volume, 1.0f);
        EXPECT_TRUE(game.SawEvent("AdGameResume"));
    }
}

TEST(AdsRewardedTest, RewardedOutcomesReachTheRequester) {
    struct Case {
        const char* name;
        engine::AdOutcome outcome;
        bool skip;  // the player closes the ad before the reward
        bool result;
        const char* event;
    };
    for (const Case& c : {Case{"earned", engine::AdOutcome::Complete, false, true, "AdSuccess_REWARDED"},
                          Case{"failed", engine::AdOutcome::Fail, false, false, "AdFail_REWARDED"},
                          Case{"closed early", engine::AdOutcome::Complete, true, false, "AdFail_REWARDED"}}) {
        SCOPED_TRACE(c.name);
        sim::Sim run;
        Ads* a = engine::Object::Create("QZ Extensions")->AddComponent<Ads>();
        run.Step();
        std::vector<bool> got;
        engine::AdMediation::SetOutcome(c.outcome);
        Ads::ShowRewardedAd("clone", Ads::AdCallback(a, [&got](bool ok) { got.push_back(ok); }));
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        // The mediation is set to complete this ad, so the false answer can come only from the
        // Closed event handed straight to the glue. Waiting for AdShown_REWARDED first makes sure
        // that the ad is up when it closes.
        if (c.skip) {
            run.RunUntil([&] { return run.SawEvent("AdShown_REWARDED"); }, 5.0);
            engine::AdEvent closed;
            closed.kind = engine::AdEvent::Kind::Closed;
            closed.type = engine::AdType::Rewarded;
            closed.placement = "clone";
            closed.network = "placeholder";
            a->OnAdEvent(closed);
        }
        run.RunUntil([&] { return !got.empty(); }, 5.0);
        // Three more frames give a late second answer time to arrive, so that the size check below
        // can catch it.
        run.Step(3);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), c.result);
        EXPECT_EQ(got.size(), 1u) << "one answer per ad";
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        ASSERT_FALSE(run.Events(c.event).empty());
        // The event carries the placement named in the request, for a failed ad as well as an
        // earned one.
        EXPECT_EQ(run.Events(c.event).front()["payload"], "clone");
    }
}

TEST_F(AdsTest, ARewardedAdResetsTheInterstitialQueueToMinusOne) {
    Ads::ShowRewardedAd("coin_multiply", Recorder());
    game.RunUntil([this] { return !results.empty(); }, 5.0);
    EXPECT_EQ(*Ads::InterstitialPassCount, -1);
    const double reset = engine::Time::unscaledTimeExact;
    // The wait satisfies the interval, so the count alone decides. The first request moves it from
    // -1 to 0 and is refused; the second brings it to 1 and is let through.
    RunToUnscaled(reset + 31);
    Ads::ShowInterstitialAd("level_success", {});
    EXPECT_EQ(*Ads::InterstitialPassCount, 0);
    EXPECT_EQ(Requests("interstitial"), 0) << "the first request after a rewarded ad counts 0";
    Ads::ShowInterstitialAd("level_success", {});
    EXPECT_EQ(Requests("interstitial"), 1);
}

TEST_F(AdsTest, NoRewardedAdReadyShowsTheWarningAndNeverCallsBack) {
    // A message box in the scene.
    engine::Object* panel = engine::Object::Create("panel");
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
    auto* fade = panel->AddComponent<SimpleCanvasGroupFade>();
    auto* label = panel->AddComponent<engine::Text>();
    // The panel starts inactive, so finding it active later proves that the warning opened it.
    panel->SetActive(false);
    auto* box = engine::Object::Create("MessageBox")->AddComponent<MessageBoxControl>();
    // The box gets its fade and label by hand. The test never passes the box to the ad glue, so
    // the warning has to find it by itself.
    box->box = fade;
    box->text = label;

    engine::AdMediation::SetOutcome(engine::AdOutcome::NoneReady);
    Ads::ShowRewardedAd("rewind", Recorder());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text, "No video is ready right now. Please try again later.");
    // The wait is 1.5 s on show, 0.25 s of fading and a 0.1 s margin, 1.85 s in all.
    game.StepSeconds(1.5 + 0.25 + 0.1);
    EXPECT_FALSE(panel->activeSelf()) << "shown for 1.5 s, then faded out";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Requests("rewarded"), 0);
}

TEST_F(AdsTest, WithSoundOffTheVolumeStaysZeroAfterAnAd) {
    // The end of an ad has to restore the clock without raising the volume, whereas with sound on
    // the volume returns to 1.
    GameLoop::SetSoundEnabled(false);
    Ads::ShowRewardedAd("clone", Recorder());
    game.RunUntil([this] { return !results.empty(); }, 5.0);
    game.Step(3);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
}

TEST_F(AdsTest, ASecondGlueDestroysItselfAndAdsOffDoesNothing) {
    Ads* second = engine::Object::Create("Other")->AddComponent<Ads>();
    // The Ref turns false once its component is destroyed; the raw pointer could not be tested
    // after that.
    engine::Ref<Ads> secondRef(second);
    game.Step(2);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(engine::Ref<Ads>(ads));

    // With ads off the request is not even counted, unlike one refused by pacing, which still
    // raises the pass count.
    RemoteConfig::AdsEnabled = false;
    RunToUnscaled(31);
    Ads::ShowInterstitialAd("level_success", {});
    EXPECT_EQ(*Ads::InterstitialPassCount, 0);
    EXPECT_EQ(Requests("interstitial"), 0);
}

}  // namespace

namespace {

// A request made in the frame the ad glue was made (before its Start) is heard to its end, and
// with no glue at all it fails at once: neither leaves the game frozen.
TEST(AdsUnstartedTest, ARequestBeforeAdsStartedEndsAndResumes) {
    struct Case {
        const char* name;
        bool glue;
        engine::AdOutcome outcome;
        bool result;
    };
    for (const Case& c : {Case{"fails before Start", true, engine::AdOutcome::Fail, false},
                          Case{"completes before Start", true, engine::AdOutcome::Complete, true},
                          Case{"no glue at all", false, engine::AdOutcome::Complete, false}}) {
        SCOPED_TRACE(c.name);
        sim::Sim run;
        engine::Object* host = engine::Object::Create("QZ Extensions");
        if (c.glue) host->AddComponent<Ads>();  // not started until the next frame
        engine::AdMediation::SetOutcome(c.outcome);
        std::vector<bool> got;
        // The owner is the host object and not an Ads component, because the last case has no such
        // component.
        Ads::ShowRewardedAd("rewind", Ads::AdCallback(host, [&got](bool ok) { got.push_back(ok); }));
        run.RunUntil([&] { return !got.empty(); }, 5.0);
        run.Step(3);
        // Comparing the whole list checks the result and also that exactly one answer came, even
        // after three extra frames.
        EXPECT_EQ(got, std::vector<bool>{c.result});
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

// A second request while an ad is up fails on its own: the ad on screen keeps the game frozen
// and still answers its own requester, and the game resumes when that ad ends.
TEST_F(AdsTest, ASecondRequestUnderAShowingAdFailsWithoutResuming) {
    // Two seconds on screen keep the first ad up while both later requests are made and checked.
    engine::AdMediation::SetShowSeconds(2.0);
    Ads::ShowRewardedAd("first", Recorder());
    game.RunUntil([this] { return game.SawEvent("AdShown_REWARDED"); }, 5.0);
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    std::vector<bool> second;
    Ads::ShowRewardedAd("second", Ads::AdCallback(ads, [&second](bool ok) { second.push_back(ok); }));
    RemoteConfig::InterstitialTimeInterval = -1;  // pacing lets every interstitial through
    RemoteConfig::InterstitialFrequency = 0;
    RemoteConfig::InterstitialFirstShowAt = 0;
    // Pacing is opened up so that this refusal can come only from the ad on screen. Otherwise a
    // pacing refusal could hide the case being tested.
    Ads::ShowInterstitialAd("level_success", Ads::AdCallback(ads, [&second](bool ok) { second.push_back(ok); }));
    // Both refusals arrive inside their own calls, as no frame runs in between, and the first
    // requester has heard nothing yet.
    EXPECT_EQ(second, (std::vector<bool>{false, false}));
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the first ad is still up";
    EXPECT_TRUE(results.empty());
    game.RunUntil([this] { return !results.empty(); }, 5.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    game.Step(3);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
