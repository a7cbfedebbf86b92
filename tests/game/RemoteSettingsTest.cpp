/*
 * Checks how remote settings reach the game: a table of strings is parsed into static fields of
 * RemoteConfig, written to Prefs, and read back from there by LoadConfig in the next process. Some
 * tests hand a table straight to ApplyTable, while others load a scene and let a fetch deliver it.
 * A new Sim puts the static fields back to their compiled defaults, so each case starts from known
 * values. Capacity changes also reach GameLoop's energy, which is followed through the stored
 * value and the EnergyEarned events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/store/Prefs.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/support/Sim.h"

namespace {

using Table = std::map<std::string, std::string>;

// The remote keys in the order they are applied, each with a value other than its default.
const std::vector<std::pair<std::string, std::string>> kRemoteKeys = {
    {"INTERSTITIAL_AD_TIME_INTERVAL", "45"}, {"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "3"},
    {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "OR"}, {"INTERSTITIAL_FIRST_SHOW_AT_PLACEMENT", "4"},
    {"RV_RESET_INT_QUEUE", "false"}, {"REVIEW_MODE", "0.1"}, {"RATEME_FIRST_SHOW", "6"},
    {"ENERGY_ENABLED_V2", "true"}, {"ENERGY_CAPACITY", "15"}, {"ENERGY_FILL_REWARD", "8"},
    {"ENERGY_MAX_REWARD_AFTER_PLAY", "7"}, {"ENERGY_WAIT_MINUTES", "9"}, {"ENERGY_USE_FAIL_ONLY", "TRUE"},
    {"SEND_NOTIFICATION", "True"}, {"ARCADE_TYPE", "3"},
};
// The cache keys in the same order.
const std::vector<std::string> kCacheKeys = {
    "interstitial_time_interval", "interstitial_frequency", "interstitial_dependency", "interstitial_first_show_at",
    "interstitial_reset_on_rewarded_show", "review_mode", "request_review_level", "energy_enabled",
    "energy_capacity", "energy_reward", "energy_max_on_play", "EnergyWaitMinutes", "energy_use_only_on_fail",
    "SendNotification1Day", "ArcadeType",
};

// The map sorts its keys, so the order of kRemoteKeys is lost here. A write order that matches
// kCacheKeys must therefore come from ApplyTable itself.
Table FullTable() {
    Table t;
    for (const auto& [k, v] : kRemoteKeys) t[k] = v;
    return t;
}

// Serves two situations: a run whose fetch failed, and a new process that has not read its cache
// yet.
void ExpectCompiledDefaults() {
    EXPECT_EQ(RemoteConfig::InterstitialTimeInterval, 30);
    EXPECT_EQ(RemoteConfig::InterstitialFrequency, 1);
    EXPECT_EQ(*RemoteConfig::InterstitialDependency, AdDependency::AND);
    EXPECT_EQ(RemoteConfig::InterstitialFirstShowAt, 0);
    EXPECT_TRUE(*RemoteConfig::InterstitialResetOnRewardedShow);
    EXPECT_FALSE(*RemoteConfig::ReviewMode);
    // This is the largest 32-bit int.
    EXPECT_EQ(RemoteConfig::RequestReviewLevel, 2147483647);
    EXPECT_TRUE(*RemoteConfig::EnergyEnabled);
    EXPECT_EQ(RemoteConfig::EnergyCapacity, 12);
    EXPECT_EQ(RemoteConfig::EnergyReward, 6);
    EXPECT_EQ(RemoteConfig::EnergyMaxOnPlay, 5);
    EXPECT_EQ(RemoteConfig::EnergyWaitMinutes, 2);
    EXPECT_FALSE(*RemoteConfig::EnergyUseOnlyOnFail);
    EXPECT_TRUE(*RemoteConfig::SendNotification1Day);
    EXPECT_EQ(RemoteConfig::ArcadeType, 2);
    // AdsEnabled has no remote key of its own. It changes along with REVIEW_MODE.
    EXPECT_TRUE(*RemoteConfig::AdsEnabled);
}

TEST(RemoteSettingsTest, WithoutANetworkTheCompiledDefaultsHold) {
    sim::Sim game;
    // Set before the scene loads, because the settings object that fetches comes with the scene.
    engine::RemoteConfigSource::SetFetchFails(true);
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    // Three seconds give the failed fetch time to be reported, so the defaults are checked after
    // the failure and not just before it.
    game.StepSeconds(3);
    ASSERT_TRUE(*RemoteConfig::isConstructed);
    ExpectCompiledDefaults();
    // These four have no entry among the remote keys above.
    EXPECT_FALSE(*RemoteConfig::DisableEndScene);
    EXPECT_TRUE(*RemoteConfig::SoftFightEnabled);
    EXPECT_FALSE(*RemoteConfig::ExtendedScenesEnabled);
    EXPECT_TRUE(*RemoteConfig::PartyInviteAlternative);
}

TEST(RemoteSettingsTest, ATableIsAppliedAndCachedInItsOrder) {
    sim::Sim game;
    // REVIEW_MODE in the table is 0.1, so a version of 2.0 keeps review mode off.
    game.settings.appVersion = "2.0";
    std::vector<std::string> written;
    // The observer sees each write as it happens, so the comparison below checks order, omissions
    // and repeats together. ENERGY_ENABLED_V2 equals its default and still has to appear, so a
    // value is cached even when it changes nothing.
    engine::Prefs::SetWriteObserver([&](const std::string& key, const std::string&, bool) {
        if (key != "CurrentEnergy") written.push_back(key);  // the raised capacity fills the fresh install
    });
    RemoteConfig::ApplyTable(FullTable());
    // Taken off before the list is compared, since the observer holds a reference to the local
    // vector and would go on adding to it.
    engine::Prefs::SetWriteObserver(nullptr);
    EXPECT_EQ(written, kCacheKeys);

    EXPECT_EQ(RemoteConfig::InterstitialTimeInterval, 45);
    EXPECT_EQ(RemoteConfig::InterstitialFrequency, 3);
    EXPECT_EQ(*RemoteConfig::InterstitialDependency, AdDependency::OR);
    EXPECT_EQ(RemoteConfig::InterstitialFirstShowAt, 4);
    EXPECT_FALSE(*RemoteConfig::InterstitialResetOnRewardedShow);
    EXPECT_FALSE(*RemoteConfig::ReviewMode);
    EXPECT_EQ(RemoteConfig::RequestReviewLevel, 6);
    EXPECT_TRUE(*RemoteConfig::EnergyEnabled);
    EXPECT_EQ(RemoteConfig::EnergyCapacity, 15);
    // The fresh install counts as full at the old capacity of 12, so it is raised to 15 together
    // with the capacity.
    EXPECT_EQ(GameLoop::Energy(), 15);
    EXPECT_EQ(RemoteConfig::EnergyReward, 8);
    EXPECT_EQ(RemoteConfig::EnergyMaxOnPlay, 7);
    EXPECT_EQ(RemoteConfig::EnergyWaitMinutes, 9);
    EXPECT_TRUE(*RemoteConfig::EnergyUseOnlyOnFail);
    EXPECT_TRUE(*RemoteConfig::SendNotification1Day);
    EXPECT_EQ(RemoteConfig::ArcadeType, 3);

    // The next process starts from the cache.
    const auto folder = game.dataFolder();
    // The second Sim opens the same data folder, so Prefs survive while the static fields start
    // again. Defaults hold until LoadConfig runs, which shows that the values after it come from
    // the cache.
    sim::Sim next(sim::SimOptions{folder});
    ExpectCompiledDefaults();
    RemoteConfig::LoadConfig();
    EXPECT_EQ(RemoteConfig::InterstitialTimeInterval, 45);
    EXPECT_EQ(*RemoteConfig::InterstitialDependency, AdDependency::OR);
    EXPECT_FALSE(*RemoteConfig::InterstitialResetOnRewardedShow);
    EXPECT_EQ(RemoteConfig::EnergyCapacity, 15);
    EXPECT_TRUE(*RemoteConfig::EnergyUseOnlyOnFail);
    EXPECT_EQ(RemoteConfig::ArcadeType, 3);
}

// The dependency takes a name in either case or a known number. An integer must fill the whole
// text apart from spaces around it and fit 32 bits: " 5 " gives 5, while "4x" and 2147483648 keep
// the 2. RV_RESET_INT_QUEUE keeps its value when missing or empty, and other text than "true" in
// any case means false, so "1" switches it off.
TEST(RemoteSettingsTest, EachValueIsParsedByItsKindOrLeftAlone) {
    struct Case {
        const char* key;
        const char* value;  // null: the key is missing from the table
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "or", [] { return *RemoteConfig::InterstitialDependency == AdDependency::OR; }},
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "1", [] { return *RemoteConfig::InterstitialDependency == AdDependency::OR; }},
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "XOR", [] { return *RemoteConfig::InterstitialDependency == AdDependency::AND; }},
        {"INTERSTITIAL_AD_INTERVAL_DEPENDENCY", "7", [] { return *RemoteConfig::InterstitialDependency == AdDependency::AND; }},
        {"RV_RESET_INT_QUEUE", "", [] { return *RemoteConfig::InterstitialResetOnRewardedShow; }},
        {"RV_RESET_INT_QUEUE", nullptr, [] { return *RemoteConfig::InterstitialResetOnRewardedShow; }},
        {"RV_RESET_INT_QUEUE", "tRuE", [] { return *RemoteConfig::InterstitialResetOnRewardedShow; }},
        {"RV_RESET_INT_QUEUE", "1", [] { return !*RemoteConfig::InterstitialResetOnRewardedShow; }},
        {"ARCADE_TYPE", "abc", [] { return RemoteConfig::ArcadeType == 2; }},
        {"ARCADE_TYPE", "2147483648", [] { return RemoteConfig::ArcadeType == 2; }},
        {"ARCADE_TYPE", "4x", [] { return RemoteConfig::ArcadeType == 2; }},
        {"ARCADE_TYPE", " 5 ", [] { return RemoteConfig::ArcadeType == 5; }},
        {"ARCADE_TYPE", "-1", [] { return RemoteConfig::ArcadeType == -1; }},
        {"INTERSTITIAL_AD_TIME_INTERVAL", "", [] { return RemoteConfig::InterstitialTimeInterval == 30; }},
        // A table without them switches these off, whatever their compiled default.
        {"ENERGY_ENABLED_V2", nullptr, [] { return !*RemoteConfig::EnergyEnabled; }},
        {"SEND_NOTIFICATION", nullptr, [] { return !*RemoteConfig::SendNotification1Day; }},
        {"ENERGY_USE_FAIL_ONLY", "yes", [] { return !*RemoteConfig::EnergyUseOnlyOnFail; }},
        {"ENERGY_ENABLED_V2", "TRUE", [] { return *RemoteConfig::EnergyEnabled; }},
    };
    for (const Case& c : cases) {
        // A fresh Sim for each row matters because many rows expect the compiled default to
        // remain. A value left by the row before would fail them.
        sim::Sim game;
        Table t;
        // A null value leaves the key out of the table, which is a different case from an empty
        // string.
        if (c.value) t[c.key] = c.value;
        RemoteConfig::ApplyTable(t);
        EXPECT_TRUE(c.holds()) << c.key << " = " << (c.value ? c.value : "(missing)");
    }
}

// The text must equal the app version exactly. A trailing space is enough to miss, although spaces
// around an integer setting are accepted.
TEST(RemoteSettingsTest, ReviewModeIsOnOnlyForTheVersionItNames) {
    struct Case {
        const char* value;
        bool reviewMode;
    };
    for (const Case& c : {Case{"3.4", true}, Case{"3.5", false}, Case{"", false}, Case{"3.4 ", false}}) {
        sim::Sim game;
        game.settings.appVersion = "3.4";
        RemoteConfig::ReviewMode = true;  // a cached review mode is replaced by the fetch
        RemoteConfig::ApplyTable({{"REVIEW_MODE", c.value}});
        EXPECT_EQ(*RemoteConfig::ReviewMode, c.reviewMode) << '"' << c.value << '"';
        EXPECT_EQ(*RemoteConfig::AdsEnabled, !c.reviewMode) << '"' << c.value << '"';
        // The fallback of -1 separates a stored 0 from a key that was never written, so switching
        // review mode off must be cached too.
        EXPECT_EQ(engine::Prefs::GetInt("review_mode", -1), c.reviewMode ? 1 : 0);
    }
    // The cache restores review mode but leaves ads as compiled.
    sim::Sim game;
    engine::Prefs::SetInt("review_mode", 1);
    // Ads follow review mode only when a table is applied. LoadConfig restores the one flag, so
    // the two can both be true until the next fetch.
    RemoteConfig::LoadConfig();
    EXPECT_TRUE(*RemoteConfig::ReviewMode);
    EXPECT_TRUE(*RemoteConfig::AdsEnabled);
}

// Full means that the energy equals the capacity in use before the table. A player with 12 of 12
// goes to 20, one with 7 of 12 keeps 7, and one with 12 of 20 gets nothing because the capacity
// does not change.
TEST(RemoteSettingsTest, ARaisedCapacityFillsOnlyAPlayerAtTheOldFullEnergy) {
    struct Case {
        const char* what;
        int storedEnergy;  // -1: none stored (a fresh install)
        int capacityBefore;
        int expectedEnergy;
        bool earned;
    };
    const Case cases[] = {
        {"a fresh install", -1, 12, 20, true},
        {"a player holding 12", 12, 12, 20, true},
        {"a player holding 7", 7, 12, 7, false},
        // Already on the new capacity: a fetch of the same value grants nothing again.
        {"holding 12 of 20", 12, 20, 12, false},
    };
    for (const Case& c : cases) {
        sim::Sim game;
        // With no stored value the game supplies its own starting energy, which is the fresh
        // install case.
        if (c.storedEnergy >= 0) engine::Prefs::SetInt("CurrentEnergy", c.storedEnergy);
        RemoteConfig::EnergyCapacity = c.capacityBefore;
        RemoteConfig::ApplyTable({{"ENERGY_CAPACITY", "20"}});
        EXPECT_EQ(GameLoop::Energy(), c.expectedEnergy) << c.what;
        auto earned = game.Events("EnergyEarned");
        // The assertion ends the test on a wrong count, so the index below never reaches into an
        // empty list.
        ASSERT_EQ(earned.size(), c.earned ? 1u : 0u) << c.what;
        if (c.earned) {
            // The payload is the new total, not the 8 that were added to 12.
            EXPECT_EQ(earned[0]["payload"], 20) << c.what;
        }
    }
}

TEST(RemoteSettingsTest, AFetchDuringPlayIsAppliedAndTheEnergyDisplaysRefreshHalfASecondLater) {
    sim::Sim game;
    // The overrides are in place before the scene loads, so the first fetch already delivers them.
    game.settings.remoteOverrides = {{"ENERGY_CAPACITY", "20"}, {"ARCADE_TYPE", "4"}};
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    auto outcome = game.RunUntil([] { return RemoteConfig::ArcadeType == 4; }, 10.0);
    ASSERT_TRUE(outcome.done()) << outcome.why;
    EXPECT_EQ(engine::Prefs::GetInt("ArcadeType", 0), 4);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentEnergy", 0), 20);
    game.StepSeconds(1);
    auto earned = game.Events("EnergyEarned");
    // The first event comes from the fill to 20, the second from the delayed refresh. Both carry
    // the same total, so a display that missed the first still ends up right.
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[0]["payload"], 20);
    EXPECT_EQ(earned[1]["payload"], 20);
    // The tolerance is one and a half frames, because the delay can only end on a frame.
    EXPECT_NEAR(earned[1]["t"].get<double>() - earned[0]["t"].get<double>(), 0.5, 1.5 / 60);

    // A later fetch is applied too.
    engine::RemoteConfigSource::SetOverride("ARCADE_TYPE", "1");
    engine::RemoteConfigSource::Fetch();
    outcome = game.RunUntil([] { return RemoteConfig::ArcadeType == 1; }, 10.0);
    EXPECT_TRUE(outcome.done()) << outcome.why;
}

TEST(RemoteSettingsTest, ASecondInstanceRemovesItselfAndTheFirstKeepsListening) {
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    game.Step();
    engine::Object* extra = engine::Object::Create("Extra");
    extra->AddComponent<RemoteConfig>();
    // Two frames give the extra component time to start, find the first one and be gone from the
    // search below.
    game.Step(2);
    EXPECT_EQ(engine::Object::FindObjectsOfType<RemoteConfig>().size(), 1u);
    // The flag is shared by all instances, so the duplicate's removal must not clear it.
    EXPECT_TRUE(*RemoteConfig::isConstructed);
    // Finding the component on this object shows that the survivor is the one from the scene and
    // not the one on Extra.
    EXPECT_NE(engine::Object::Find("QZ Extensions")->GetComponent<RemoteConfig>(), nullptr);

    // The first one still applies a later fetch.
    engine::RemoteConfigSource::SetOverride("ARCADE_TYPE", "5");
    engine::RemoteConfigSource::Fetch();
    auto outcome = game.RunUntil([] { return RemoteConfig::ArcadeType == 5; }, 10.0);
    EXPECT_TRUE(outcome.done()) << outcome.why;
}

// Values no rule of the game can live with are refused with one line, and the value in use is
// kept: a capacity of 0 must not empty a full player's energy.
TEST(RemoteSettingsTest, OutOfRangeValuesAreRefusedAndTheCurrentValueKept) {
    struct Case {
        const char* key;
        const char* value;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"ENERGY_CAPACITY", "0", [] { return RemoteConfig::EnergyCapacity == 12 && GameLoop::Energy() == 12; }},
        {"ENERGY_CAPACITY", "-4", [] { return RemoteConfig::EnergyCapacity == 12 && GameLoop::Energy() == 12; }},
        {"INTERSTITIAL_AD_TIME_INTERVAL", "-1", [] { return RemoteConfig::InterstitialTimeInterval == 30; }},
        {"INTERSTITIAL_AD_FREQUENCY_INTERVAL", "-2", [] { return RemoteConfig::InterstitialFrequency == 1; }},
        {"INTERSTITIAL_FIRST_SHOW_AT_PLACEMENT", "-3", [] { return RemoteConfig::InterstitialFirstShowAt == 0; }},
        {"RATEME_FIRST_SHOW", "-1", [] { return RemoteConfig::RequestReviewLevel == 2147483647; }},
        {"ENERGY_FILL_REWARD", "-6", [] { return RemoteConfig::EnergyReward == 6; }},
        {"ENERGY_MAX_REWARD_AFTER_PLAY", "-5", [] { return RemoteConfig::EnergyMaxOnPlay == 5; }},
        {"ENERGY_WAIT_MINUTES", "-2", [] { return RemoteConfig::EnergyWaitMinutes == 2; }},
    };
    for (const Case& c : cases) {
        // Adds the key and value to each failure message in this row, since the checks below do
        // not name them.
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        sim::Sim game;
        // 12 is full at the default capacity. If a capacity of 0 were accepted, the energy would
        // have to drop, which the row's own check and the EnergySpent check would both notice.
        engine::Prefs::SetInt("CurrentEnergy", 12);
        // ENERGY_ENABLED_V2 goes along because a table without it switches energy off, which would
        // change more than the setting under test.
        RemoteConfig::ApplyTable({{c.key, c.value}, {"ENERGY_ENABLED_V2", "TRUE"}});
        EXPECT_TRUE(c.holds());
        // Exactly one log line may mention the key: a refusal is neither silent nor reported
        // twice.
        EXPECT_EQ(game.LogLines(c.key).size(), 1u);
        EXPECT_FALSE(game.SawEvent("EnergySpent"));
    }
    // The edge of the range is taken.
    sim::Sim game;
    // The lowest accepted values differ: a capacity must be at least 1, while a wait of 0 minutes
    // is allowed.
    RemoteConfig::ApplyTable({{"ENERGY_CAPACITY", "1"}, {"ENERGY_WAIT_MINUTES", "0"}});
    EXPECT_EQ(RemoteConfig::EnergyCapacity, 1);
    EXPECT_EQ(RemoteConfig::EnergyWaitMinutes, 0);
}

}  // namespace
