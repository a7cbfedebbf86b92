/*
 * Runs simulated launches and checks what the game has done by the time its first scenes are up:
 * saved progress migrated, device and sound settings applied, services created, and the right
 * level begun. A test first writes the saved preferences and device settings, then loads a scene
 * and steps a few frames, because the startup code reads those values as the scene starts.
 * Outcomes come from the recorded trace, the saved preferences and the live objects. Some tests
 * write small scene files of their own to a temporary folder, and the last one goes through the
 * script runner instead of a Sim it steps itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/RemoteConfigSource.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "services/Core/Core.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

namespace fs = std::filesystem;

// Keeps trace order and repeats, and includes the load the test itself asked for, so expected
// lists start with that scene.
std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

// Counts inactive objects too, which Object::Find passes over, so a switched-off duplicate cannot
// hide.
int CountObjectsNamed(const std::string& name) {
    int n = 0;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (o->name == name) ++n;
    return n;
}

TEST(StartupTest, MigratesProgressByTheVersionThatLastRan) {
    struct Case {
        const char* stored;  // null: a first install
        int level;
        int expectedLevel;
        bool reloads;
    };
    // Coming from 1.1, level 40 drops to 39 and 39 stays put without a load. Coming from 0.9,
    // levels from 34 up go to 34, and 34 itself still reloads although its number does not change.
    // A first install or 0.8 leaves the level alone.
    const Case cases[] = {
        {nullptr, 45, 45, false}, {"1.0", 45, 39, true}, {"1.1", 40, 39, true}, {"1.1", 39, 39, false},
        {"0.9", 34, 34, true},    {"0.9", 50, 34, true}, {"0.9", 33, 33, false}, {"0.8", 60, 60, false},
        {"", 60, 60, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.stored ? c.stored : "first install") + " at level " + std::to_string(c.level);
        sim::Sim game;
        game.settings.appVersion = "2.3";
        // For a first install the key is left unset, which is a different state from any stored
        // version.
        if (c.stored) engine::Prefs::SetString("LastInstallVersion", c.stored);
        engine::Prefs::SetInt("CurrentLevel", c.level);
        // Start in the scene of the saved level, so only a migration loads anything.
        const std::string own = engine::SceneManager::GetScenePathByBuildIndex(
            (c.level - 1) % 44);  // the story row holds 44 levels
        // The scene index wraps over the 44 levels: level 45 starts in index 0, level 34 in index
        // 33, level 60 in index 15.
        ASSERT_TRUE(game.LoadSceneNow(own)) << what;
        game.Step();
        EXPECT_EQ(GameLoop::Level(), c.expectedLevel) << what;
        EXPECT_EQ(engine::Prefs::GetString("LastInstallVersion"), "2.3") << what;
        EXPECT_EQ(game.Events("SceneChanged").size(), c.reloads ? 1u : 0u) << what;
    }
}

// The build's own version as the last that ran (every relaunch) moves no one back.
TEST(StartupTest, ARelaunchOfTheSameBuildKeepsTheLevel) {
    sim::Sim game;
    engine::Prefs::SetString("LastInstallVersion", engine::Device::kBuildVersion);
    // Level 45 is one that coming from 1.0 would lower to 39, so a migration run by mistake would
    // show.
    engine::Prefs::SetInt("CurrentLevel", 45);
    ASSERT_TRUE(game.LoadSceneNow(engine::SceneManager::GetScenePathByBuildIndex((45 - 1) % 44)));
    game.Step();
    EXPECT_EQ(GameLoop::Level(), 45);
    EXPECT_TRUE(game.Events("SceneChanged").empty());
}

TEST(StartupTest, RenderScaleFollowsTheDeviceMemory) {
    struct Case {
        int memoryMb;
        float scale;
    };
    // The values sit on both sides of each step. 1200 MB still gets the lowest scale, while 1900
    // and 2400 already get the higher one.
    for (const Case& c : {Case{512, 0.5f}, Case{1200, 0.5f}, Case{1201, 0.6f}, Case{1899, 0.6f}, Case{1900, 0.7f},
                          Case{2399, 0.7f}, Case{2400, 0.8f}, Case{8192, 0.8f}}) {
        sim::Sim game;
        game.settings.memoryMb = c.memoryMb;
        ASSERT_TRUE(game.LoadSceneNow("Level1"));
        game.Step();
        EXPECT_FLOAT_EQ(engine::Device::RenderScale(), c.scale) << c.memoryMb << " MB";
    }
}

TEST(StartupTest, TheServiceHostIsMadeOnceAndOutlivesSceneLoads) {
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    game.Step();
    EXPECT_TRUE(*GameLoop::isExtrasLoaded);
    // Start-up of the services may still be under way after one frame, so either state passes.
    EXPECT_TRUE(Core::IsInitialized() || Core::IsInitializing());
    engine::Object* host = engine::Object::Find("QZ Extensions");
    ASSERT_NE(host, nullptr);
    // The whole glue, in its order, on the host.
    std::vector<std::string> glue;
    for (const auto& c : host->components()) glue.push_back(c->Type().name);
    // Compares the full list in order, so a component that is missing, added twice or attached out
    // of turn fails.
    EXPECT_EQ(glue, (std::vector<std::string>{"Transform", "RemoteConfig", "Ads", "Analytics", "ReviewPopUp", "Notifications"}));
    EXPECT_TRUE(game.LogLines("no component type").empty());

    GameLoop::NextLevel();
    game.Step(2);
    GameLoop::NextLevel();
    game.Step(2);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    // Three scenes have started by now. A host made again by each start and kept across loads
    // would be counted three times.
    EXPECT_EQ(CountObjectsNamed("QZ Extensions"), 1);
    EXPECT_EQ(CountObjectsNamed("BriskSDK"), 1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<RemoteConfig>().size(), 1u);
    // Every scene's start begins its level.
    std::vector<int> begun;
    for (const auto& e : game.Events("LevelBegin")) begun.push_back(e["payload"].get<int>());
    EXPECT_EQ(begun, (std::vector<int>{1, 2, 3}));
}

// The wake's energy check already sees the cached settings, not only the compiled ones.
TEST(StartupTest, TheWakeReadsTheCachedEnergySwitch) {
    struct Case {
        int cachedEnabled;  // -1: nothing cached
        const char* loaded;
    };
    // With no energy left, an enabled switch sends the player to the ArcadeRoom and a disabled one
    // lets Level2 load. With nothing cached the compiled setting decides, and it behaves as
    // enabled.
    for (const Case& c : {Case{0, "Level2"}, Case{1, "ArcadeRoom"}, Case{-1, "ArcadeRoom"}}) {
        sim::Sim game;
        // A failing fetch keeps remote values out, so only the cached or compiled setting can
        // decide.
        engine::RemoteConfigSource::SetFetchFails(true);
        if (c.cachedEnabled >= 0) engine::Prefs::SetInt("energy_enabled", c.cachedEnabled);
        engine::Prefs::SetInt("CurrentEnergy", 0);
        // Differs from the scene loaded below, so a second load happens whichever way the check
        // goes.
        engine::Prefs::SetInt("CurrentLevel", 2);
        ASSERT_TRUE(game.LoadSceneNow("Level1"));
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", c.loaded})) << c.cachedEnabled;
    }
}

TEST(StartupTest, TheStoredSoundSettingIsAppliedAtStart) {
    sim::Sim game;
    engine::Prefs::SetInt("SoundEnabled", 0);
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    game.Step();
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
}

// Scenes outside the build, written for one test.
class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name gives each test of this fixture its own folder, even when
        // processes run in parallel.
        dir = fs::temp_directory_path() /
              ("mia-startup-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed to the loader.
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir;
};

TEST_F(StartupSceneTest, StagesBeginWhenTheSceneUsesThem) {
    const std::string file = Write("Staged", R"({"objects": [
        {"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true, "useStages": true}]}]})");
    sim::Sim game;
    engine::Prefs::SetInt("CurrentLevel", 4);
    // A stale stage number: the begin below must still report stage 1, not 3, while the level does
    // come from the save.
    engine::Prefs::SetInt("CurrentStage", 3);
    ASSERT_TRUE(game.LoadSceneNow(file));
    game.Step();
    ASSERT_EQ(game.Events("LevelBegin").size(), 1u);
    EXPECT_EQ(game.Events("LevelBegin")[0]["payload"], 4);
    ASSERT_EQ(game.Events("StageBegin").size(), 1u);
    EXPECT_EQ(game.Events("StageBegin")[0]["payload"], 1);
    // The flag dontLoadAutoLevel keeps the game in this scene although the saved level is 4.
    EXPECT_TRUE(SceneLoads(game).size() == 1u);
}

TEST_F(StartupSceneTest, AnInactiveEventSystemIsSwitchedOnATenthOfASecondAfterStart) {
    const std::string file = Write("Input", R"({"objects": [
        {"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true, "eventSystem": "Events"}]},
        {"id": "Events", "active": false, "components": [{"type": "EventSystem"}]}]})");
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow(file));
    // Reached through the loop's own reference, since Object::Find does not return inactive
    // objects.
    engine::Object* events = GameLoop::Instance()->eventSystem.Get();
    ASSERT_NE(events, nullptr);
    game.Step(6);  // 0.083 s of game time since the start in frame 1
    EXPECT_FALSE(events->activeSelf());
    // Two frames, not one: the next frame falls right on 0.1 s, where rounding could decide. After
    // eight frames about 0.117 s have passed.
    game.Step(2);
    EXPECT_TRUE(events->activeSelf());
    EXPECT_NE(engine::EventSystem::current(), nullptr);
}

TEST_F(StartupSceneTest, WithoutAnEventSystemTheCheckDoesNothing) {
    const std::string file = Write("NoInput", R"({"objects": [
        {"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true}]},
        {"id": "Spare", "active": false, "components": [{"type": "EventSystem"}]}]})");
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow(file));
    game.StepSeconds(0.5);
    // Find skips inactive objects, so finding nothing means the spare was left switched off, even
    // though it carries an EventSystem.
    EXPECT_FALSE(engine::Object::Find("Spare"));
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    EXPECT_TRUE(game.LogLines("Loop").empty());
}

// The acceptance run: a launch with a save at level 3 wakes in the first build scene, loads
// level 3's scene and begins level 3.
TEST(StartupTest, ALaunchAtLevelThreeBeginsLevelThree) {
    sim::SimRequest request;
    request.level = 3;
    request.script = "until LevelBegin 5";
    std::ostringstream trace;
    // The runner writes to this stream through a pointer, so the stream has to outlive the RunSim
    // call.
    request.traceOut = &trace;
    std::string failure;
    ASSERT_EQ(sim::RunSim(request, failure), 0) << failure;

    std::vector<std::string> order;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        // The trace holds one JSON object per line, so each line parses on its own.
        auto j = sim::Json::parse(line);
        if (j["kind"] == "scene" && j["op"] == "load") order.push_back("load " + j["name"].get<std::string>());
        if (j["kind"] == "event" && j["name"] == "LevelBegin") order.push_back("LevelBegin " + j["payload"].dump());
    }
    // The exact list also proves what did not happen: Level1 hands over to Level3 without
    // beginning level 1 first.
    EXPECT_EQ(order, (std::vector<std::string>{"load Level1", "load Level3", "LevelBegin 3"}));
}

}  // namespace
