/*
 * Checks how remote settings are put together from a defaults file and overrides, and when they
 * become readable. Each test works in a temporary content root, starts a fetch and steps the world
 * until it answers. Before that the getters have no value; afterwards the table holds text, which
 * the typed getters parse. The content root and launch source are global, so the fixture puts the
 * root back and clears the source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/device/LaunchSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/RemoteConfigSource.h"
#include "tests/engine/CoreFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::RemoteConfigSource;

// A content root of its own with a defaults file, and a launch with overrides.
class ServiceRemoteConfigTest : public coretest::CoreTest {
protected:
    ServiceRemoteConfigTest() {
        std::string pattern = (fs::temp_directory_path() / "remote-config-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        // An ofstream does not create folders, so WriteDefaults depends on this one.
        fs::create_directories(root_ / "data" / "config");
        previousRoot_ = engine::SceneManager::ContentRoot();
        engine::SceneManager::SetContentRoot(root_);
    }
    ~ServiceRemoteConfigTest() override {
        engine::LaunchSettings::SetSource(nullptr);
        engine::SceneManager::SetContentRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. Writing again replaces the old text.
    void WriteDefaults(const std::string& text) { std::ofstream(root_ / "data" / "config" / "remote.json") << text; }
    // Sets the source before Restart, so that the restarted services see the overrides. The lambda
    // keeps its own copy of launch.
    void Launch(std::map<std::string, std::string> overrides) {
        engine::LaunchSettings launch;
        launch.remoteOverrides = std::move(overrides);
        engine::LaunchSettings::SetSource([launch] { return launch; });
        Restart();
    }

    fs::path root_;
    fs::path previousRoot_;
};

// ReviewMode is in both places and the override wins, while Extra comes from the override alone.
// Numbers, booleans and objects from the file all end up as text, so the nested object reads back
// as {"a":1}.
TEST_F(ServiceRemoteConfigTest, AnOverrideArrivesWithTheFetchAndNotBefore) {
    WriteDefaults(R"({ // tuning defaults
        "ReviewMode": "false", "EnergyCapacity": 5, "InterstitialTimeInterval": 30.5, "AdsEnabled": true,
        "CORE_CONFIG_DIFF": {"a": 1}})");
    Launch({{"ReviewMode", "true"}, {"Extra", "x"}});
    RemoteConfigSource::Table seen;
    int loadedFrame = 0;
    RemoteConfigSource::OnLoaded(engine::ActionT<const RemoteConfigSource::Table&>::Unowned([&](const RemoteConfigSource::Table& t) {
        seen = t;
        loadedFrame = engine::Time::frameCount;
    }));
    world().Step();
    engine::Time::timeScale = 0;  // fetching goes on in a frozen game
    RemoteConfigSource::Fetch();
    RemoteConfigSource::Fetch();  // ignored while one runs
    EXPECT_TRUE(RemoteConfigSource::IsFetching());
    // The fetch starts at frame 1 and takes 0.5 s, which is 30 frames. These 29 reach frame 30,
    // one short of the answer.
    world().StepFrames(29);
    EXPECT_FALSE(RemoteConfigSource::IsLoaded());
    EXPECT_FALSE(RemoteConfigSource::GetString("ReviewMode").has_value()) << "nothing before the fetch answers";
    world().Step();
    EXPECT_EQ(loadedFrame, 31) << "0.5 s of unscaled time after the request";
    EXPECT_TRUE(RemoteConfigSource::IsLoaded());
    EXPECT_EQ(seen, RemoteConfigSource::Values());
    EXPECT_EQ(RemoteConfigSource::GetString("ReviewMode", ""), "true");
    EXPECT_EQ(RemoteConfigSource::GetString("Extra", ""), "x");
    EXPECT_EQ(RemoteConfigSource::GetString("CORE_CONFIG_DIFF", ""), R"({"a":1})");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Text that does not parse as the requested type gives the fallback, just as a missing key
    // does: "30.5" is 30.5 as a float but -1 as an int.
    const Case cases[] = {
        {"EnergyCapacity", 5, 5.0f, false},   // "5" is no bool
        {"InterstitialTimeInterval", -1, 30.5f, false},
        {"AdsEnabled", -1, -1.0f, true},
        {"ReviewMode", -1, -1.0f, true},
        {"Missing", -1, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RemoteConfigSource::GetInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(RemoteConfigSource::GetFloat(c.key, -1), c.asFloat);
        EXPECT_EQ(RemoteConfigSource::GetBool(c.key, false), c.asBool);
    }
}

TEST_F(ServiceRemoteConfigTest, AFailedFetchOrABrokenFileIsReportedNotFatal) {
    int initialized = 0, failed = 0, loaded = 0;
    RemoteConfigSource::OnInitialized(engine::Action::Unowned([&] { ++initialized; }));
    RemoteConfigSource::OnFailed(engine::Action::Unowned([&] { ++failed; }));
    int loadedId = RemoteConfigSource::OnLoaded(
        engine::ActionT<const RemoteConfigSource::Table&>::Unowned([&](const RemoteConfigSource::Table&) { ++loaded; }));
    // Initialization completes on the next step, so listeners added right after the call could
    // still hear it.
    RemoteConfigSource::Initialize();
    EXPECT_FALSE(RemoteConfigSource::IsInitialized());
    world().Step();
    EXPECT_TRUE(RemoteConfigSource::IsInitialized());
    EXPECT_EQ(initialized, 1);

    RemoteConfigSource::SetFetchFails(true);
    RemoteConfigSource::Fetch();
    // Twice the 30 frames a fetch takes by default, so the failure has arrived by then.
    world().StepFrames(60);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(RemoteConfigSource::IsLoaded());

    // The trailing comma makes the whole file invalid, so even EnergyCapacity is lost. The fetch
    // still counts as loaded, with the override as its one entry.
    WriteDefaults(R"({"EnergyCapacity": 5,})");
    RemoteConfigSource::SetFetchFails(false);
    // Even with no waiting time the answer comes on the next step.
    RemoteConfigSource::SetFetchSeconds(0);
    RemoteConfigSource::SetOverride("ReviewMode", "true");
    RemoteConfigSource::Fetch();
    world().Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"remote config", "remote.json"}), 1);
    EXPECT_EQ(RemoteConfigSource::Values(), (RemoteConfigSource::Table{{"ReviewMode", "true"}}));

    RemoteConfigSource::RemoveListener(loadedId);
    // This fetch completes too; the count stays at 1 because the listener was removed by its id.
    RemoteConfigSource::Fetch();
    world().Step();
    EXPECT_EQ(loaded, 1) << "a removed listener hears nothing";
}

// The fixture creates the config folder but no file, and that is a normal state, not an error.
TEST_F(ServiceRemoteConfigTest, NoDefaultsFileIsAnEmptyTable) {
    EXPECT_TRUE(RemoteConfigSource::ReadDefaults().empty());
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
