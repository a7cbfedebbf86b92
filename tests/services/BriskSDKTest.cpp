/*
 * Exercises the ad bridge against the engine's mediation, consent and preference store, with a
 * temporary save folder for each test. Calls go in through static BriskSDK methods, the mediation
 * answers as events on later frames, and the tests read both those events and the bridge's own
 * fields. A world plays the part of a process: replacing it resets the bridge while the saves on
 * disk stay. Options that shape a start, such as configuration values or ad outcomes, are
 * therefore set after the new world exists and before the bridge is started.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Consent.h"
#include "engine/store/Prefs.h"
#include "services/Core/Core.h"
#include "services/Quennet/AnalyticsTracker.h"
#include "services/Quennet/BriskSDK.h"
#include "services/Quennet/InterstitialMechanism.h"
#include "services/Quennet/RewardedMechanism.h"

namespace {

namespace fs = std::filesystem;
using Quennet::Briskline::BriskSDK;

class Brisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs and neighbouring tests out of each other's
        // saves.
        folder = fs::temp_directory_path() / ("mia-brisk-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        ASSERT_TRUE(engine::Prefs::Open(folder));
        world = std::make_unique<engine::World>();
        // Lines are stored as "level: text", so a test can match the severity together with the
        // message.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
            log += std::string(engine::LogLevelName(level)) + ": " + text + "\n";
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        // The world goes while the preferences are still open, so anything it saves or reads as it
        // is torn down still has a store.
        world.reset();
        engine::Prefs::Close();
        fs::remove_all(folder);
    }
    // A new process on the same saves.
    void Restart() {
        // The explicit reset ends the old world before the new one is built. A plain assignment
        // would construct the new world while the old one was still alive.
        world.reset();
        world = std::make_unique<engine::World>();
    }
    void ListenToAds() {
        // The callback captures the fixture and appends a copy of the event, so events can be
        // inspected after the mediation has finished with them.
        engine::AdMediation::AddListener(engine::ActionT<const engine::AdEvent&>::Unowned([this](const engine::AdEvent& e) { events.push_back(e); }));
    }

    fs::path folder;
    std::unique_ptr<engine::World> world;
    int sink = 0;
    std::string log;
    std::vector<engine::AdEvent> events;
};

TEST_F(Brisk, StartsOncePerProcessAndSpendsTheFirstSessionKey) {
    // The folder is new, so this is the default of 1 and not a stored value. After the start the
    // same read gives 0, which proves that the key was really written.
    EXPECT_EQ(engine::Prefs::GetInt(BriskSDK::firstSessionKey, 1), 1);
    BriskSDK::StartBriskSDK();
    BriskSDK* first = BriskSDK::Instance();
    BriskSDK::StartBriskSDK();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BriskSDK::Instance(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<BriskSDK>().size(), 1u);
    EXPECT_EQ(first->gameObject().name, "BriskSDK");
    EXPECT_TRUE(first->interstitialMechanism && first->rewardedMechanism && first->analyticsTracker);
    EXPECT_EQ(first->interstitialMechanism->gameObject().name, "InterstitialMechanism");
    EXPECT_EQ(first->interstitialMechanism->transform().parent(), &first->transform());
    EXPECT_TRUE(first->isFirstSession);
    EXPECT_EQ(engine::Prefs::GetInt(BriskSDK::firstSessionKey, 1), 0);

    world->Step();
    EXPECT_TRUE(BriskSDK::Instance()) << "survives frames";

    // Same saves, new world: the 0 stored by the first start makes this session a later one.
    Restart();
    BriskSDK::StartBriskSDK();
    ASSERT_TRUE(BriskSDK::Instance());
    EXPECT_FALSE(BriskSDK::Instance()->isFirstSession);
}

TEST_F(Brisk, ReadingTheInstanceStartsTheBridgeAndADestroyedBridgeYieldsNone) {
    BriskSDK* bridge = BriskSDK::Instance();
    ASSERT_NE(bridge, nullptr);
    // The destroyed bridge is not rebuilt on the next read, although the first read above did
    // create one. Static calls then answer false instead of reaching for an object that is gone.
    engine::Object::Destroy(&bridge->gameObject());
    world->Step();
    EXPECT_EQ(BriskSDK::Instance(), nullptr);
    EXPECT_FALSE(BriskSDK::IsRewardedReady("rewind", false));
}

TEST_F(Brisk, BridgeFinishesItsStartWhenTheFrameworkHasInitialized) {
    BriskSDK::StartBriskSDK();
    EXPECT_FALSE(BriskSDK::Instance()->initializationComplete);
    Core::Initialize();
    for (int i = 0; i < 120 && !Core::IsInitialized(); ++i) world->Step();
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(BriskSDK::Instance()->initializationComplete);
    EXPECT_TRUE(BriskSDK::Instance()->adsInitialized);
}

TEST_F(Brisk, MidCoreParameterChoosesTheConversionReporter) {
    struct Case {
        engine::Json value;
        Quennet::Briskline::ConversionReporter expected;
    };
    using R = Quennet::Briskline::ConversionReporter;
    // The text is compared without regard to case, so "tRuE" selects MidCore. Other text and the
    // number 1 fall back to Standard.
    const Case cases[] = {{"TRUE", R::MidCore}, {"tRuE", R::MidCore}, {"FALSE", R::Standard}, {"yes", R::Standard}, {1, R::Standard}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Restart();
        // Set between the restart and the start, because the reporter is already chosen when
        // StartBriskSDK returns.
        Core::Config().Tree()["BriskSDK"]["Brisk_MidCore"] = c.value;
        BriskSDK::StartBriskSDK();
        EXPECT_EQ(BriskSDK::Instance()->conversionReporter, c.expected);
    }
}

// The game froze itself for the ad; a show the bridge declines must still reach the mediation's
// show-failed event, which is what resumes it.
TEST_F(Brisk, DeclinedShowEndsInTheMediationsShowFailedEvent) {
    struct Case {
        const char* name;
        engine::AdType type;
        bool noneReady;  // the whole mediation has nothing, rather than this placement
    };
    const Case cases[] = {{"interstitial, placement", engine::AdType::Interstitial, false},
                          {"rewarded, placement", engine::AdType::Rewarded, false},
                          {"interstitial, no fill", engine::AdType::Interstitial, true},
                          {"rewarded, no fill", engine::AdType::Rewarded, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        events.clear();
        // Subscribed again for the new world. Expecting exactly one event in the later rounds too
        // shows that earlier subscriptions did not survive the restart.
        ListenToAds();
        if (c.noneReady) engine::AdMediation::SetOutcome(engine::AdOutcome::NoneReady);
        else engine::AdMediation::SetPlacementReady("level_success", false);
        BriskSDK::StartBriskSDK();
        if (c.type == engine::AdType::Rewarded) {
            EXPECT_FALSE(BriskSDK::IsRewardedReady("level_success", false));
            BriskSDK::ShowRewarded("level_success");
        } else {
            BriskSDK::ShowInterstitial("level_success");
        }
        EXPECT_TRUE(events.empty()) << "answers come on a later frame";
        world->StepFrames(3);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, engine::AdEvent::Kind::ShowFailed);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_EQ(events[0].placement, "level_success");
        // A declined show must not leave this flag set, since it is what holds the banner back.
        EXPECT_FALSE(BriskSDK::Instance()->banner.fullScreenAdShowing);
    }
}

TEST_F(Brisk, ReadyShowOpensTheAdAndHoldsTheBannerBackUntilItCloses) {
    ListenToAds();
    BriskSDK::StartBriskSDK();
    EXPECT_TRUE(BriskSDK::IsRewardedReady("rewind", false));
    BriskSDK::ShowRewarded("rewind");
    EXPECT_TRUE(BriskSDK::Instance()->banner.fullScreenAdShowing);
    // Runs until the last event is Closed, with 180 frames as the limit. At least three events are
    // expected, so something is reported between Opened and Closed.
    for (int i = 0; i < 180 && (events.empty() || events.back().kind != engine::AdEvent::Kind::Closed); ++i) world->Step();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, engine::AdEvent::Kind::Opened);
    EXPECT_EQ(events.back().kind, engine::AdEvent::Kind::Closed);
    EXPECT_FALSE(BriskSDK::Instance()->banner.fullScreenAdShowing);
}

TEST_F(Brisk, UndefinedConsentWarnsAndGoesOn) {
    BriskSDK::StartBriskSDK();
    engine::Consent::SetStatus(engine::ConsentStatus::Undefined);
    // Undefined consent leaves the answer at true; the warning is the sole difference. The log is
    // cleared before the second call so that the first warning cannot be found again.
    EXPECT_TRUE(BriskSDK::IsRewardedReady("rewind", false));
    EXPECT_NE(log.find("warning: Consent is undefined! Configure the Consent Config Node."), std::string::npos);
    log.clear();
    engine::Consent::SetStatus(engine::ConsentStatus::Granted);
    BriskSDK::IsRewardedReady("rewind", false);
    EXPECT_EQ(log.find("Consent is undefined"), std::string::npos);
}

}  // namespace
