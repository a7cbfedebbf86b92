/*
 * Drives GameLoop through a simulated game and checks what it leaves behind: stored preferences,
 * raised events, scene loads and engine globals such as the time scale. Each test builds its own
 * sim::Sim, plants saved values through Prefs before the call or scene load that reads them, and
 * steps the game where a requested load has to happen. The helpers reduce the recorded trace to
 * plain vectors, so order and count are compared together. Tests that need a particular build list
 * write one to a temporary content root and start the Sim from there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/support/Sim.h"

namespace {

namespace fs = std::filesystem;
using QZGameBase::EventName;

// Filters the "scene" trace down to its "load" entries and keeps their order. Loads made by the
// test itself through LoadSceneNow are in it too, so expected lists start with that scene.
std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

// An event that was never raised gives an empty vector, so comparing with a one-element vector
// checks the count and the value at once. The payload must be a number; events carrying text or
// nothing are read from game.Events directly.
std::vector<int> IntPayloads(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& line : game.Events(event)) out.push_back(line["payload"].get<int>());
    return out;
}

// A content root of its own: a build list of `names` and one scene, "Boot", whose GameLoop
// excludes `excluded` and loads nothing by itself.
class SyntheticBuild {
public:
    // Must run inside a test body, because current_test_info() is null outside a running test. The
    // process id and the test name in the path keep test processes running at the same time out of
    // each other's directories.
    SyntheticBuild(const std::vector<std::string>& names, const std::vector<std::string>& excluded) {
        root = fs::temp_directory_path() /
               ("mia-gameloop-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left; a
        // missing directory is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "scenes" / "prefabs");
        std::string list, exclude;
        // The separator goes in front of each name but the first: Boot and A become "Boot", "A".
        // Names are written without escaping, so they must not contain quotes or backslashes.
        for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
        for (const auto& n : excluded) exclude += (exclude.empty() ? "\"" : ", \"") + n + "\"";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a Sim reads it.
        std::ofstream(root / "scenes" / "build.json") << "{\"scenes\": [" << list << "]}";
        std::ofstream(root / "scenes" / "Boot.json")
            << R"({"objects": [{"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true, "excludeLevels": [)"
            << exclude << "]}]}]}";
    }
    // The content root goes back to the source tree before the directory is deleted, so later code
    // does not look for scenes in a removed path.
    ~SyntheticBuild() {
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        fs::remove_all(root);
    }
    // The Sim built from these options must be declared after the SyntheticBuild, so that it is
    // destroyed first, while the directory still exists.
    sim::SimOptions Options() const {
        sim::SimOptions o;
        o.contentRoot = root;
        return o;
    }
    // Public so that a test can add scene files after construction, as the test with scene "A"
    // does.
    fs::path root;
};

// The shell's scenes need the game's types, so they are checked here: each scene of the build
// and the level kit loads, and every reference the kit leaves unset may stay empty.
TEST(GameLoopTest, TheBuildScenesAndTheLevelKitLoadCleanly) {
    // The names are copied out while a Sim is alive, and that Sim ends before the per-scene ones
    // are built.
    std::vector<std::string> files;
    {
        sim::Sim game;
        for (const std::string& name : engine::SceneManager::BuildList()) files.push_back(name);
    }
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "Level1");
    for (const std::string& name : files) {
        // A fresh Sim for each scene, so no scene is checked with another one already loaded.
        sim::Sim game;
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(name, &error)) << error;
        for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
            for (auto& c : o->components()) {
                const engine::TypeInfo& type = c->Type();
                // A field is reported only if it is a reference, is empty on this component and is
                // not declared optional by its type. ADD_FAILURE does not stop the test, so one
                // run lists the gaps of the whole build.
                for (const engine::FieldInfo* f : type.AllFields())
                    if (f->isReference && f->isEmptyReference(c.get()) && !type.IsOptional(f->name))
                        ADD_FAILURE() << name << ": unset " << o->DebugPath() << " " << type.name << "." << f->name;
            }
    }
    sim::Sim game;
    engine::Object* kit = engine::InstantiatePrefab("LevelKit.json");
    ASSERT_NE(kit, nullptr);
    EXPECT_NE(kit->GetComponentInChildren<GameLoop>(), nullptr);
}

// Nothing is stored beforehand, so the values come from the defaults.
TEST(GameLoopTest, AFreshInstallStartsAtLevelOneWithFullEnergyAndEverythingOn) {
    sim::Sim game;
    EXPECT_EQ(GameLoop::Level(), 1);
    EXPECT_EQ(GameLoop::Stage(), 1);
    EXPECT_EQ(GameLoop::Coin(), 0);
    EXPECT_EQ(GameLoop::OtherCurrency(), 0);
    EXPECT_EQ(GameLoop::Energy(), 12);
    EXPECT_EQ(GameLoop::PlayerName(), "Mia");
    EXPECT_TRUE(GameLoop::SoundEnabled());
    EXPECT_TRUE(GameLoop::HapticEnabled());
    // Reading writes nothing: the defaults stay defaults until something is stored.
    EXPECT_TRUE(game.TraceOfKind("pref").empty());

    // The full energy follows the capacity of the moment.
    RemoteConfig::EnergyCapacity = 20;
    // With no stored energy the getter answers with the current capacity, so 12 becomes 20 without
    // a write.
    EXPECT_EQ(GameLoop::Energy(), 20);
}

// The clamp is checked on both sides: Level() corrects a bad saved value when reading, and
// PreviousLevel() does not step below 1 when writing.
TEST(GameLoopTest, LevelsBelowOneAreNeverPlayedNorSaved) {
    struct Case {
        const char* what;
        int saved;
        int expected;
    };
    for (const Case& c : {Case{"level 0 in the save", 0, 1}, Case{"a negative save", -5, 1}, Case{"level 7", 7, 7}}) {
        sim::Sim game;
        engine::Prefs::SetInt("CurrentLevel", c.saved);
        EXPECT_EQ(GameLoop::Level(), c.expected) << c.what;
    }

    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    GameLoop::PreviousLevel();
    EXPECT_EQ(GameLoop::Level(), 1);
    // The fallback -99 is returned if the key is missing, so reading 1 proves that PreviousLevel
    // stored it.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel", -99), 1);
    game.Step(2);
    // It reloads level 1's own scene rather than an index before the list.
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", "Level1"}));
}

// Uses a build list with known indices, so the cycling can be checked without depending on the
// shipped scenes.
TEST(GameLoopTest, LevelsCycleThroughThePlayableScenesOfTheBuild) {
    std::vector<std::string> names{"Boot"};
    for (int i = 1; i <= 40; ++i) names.push_back("L" + std::to_string(i));
    names.push_back("ArcadeRoom");
    // Boot has build index 0, L1 to L40 have 1 to 40 and ArcadeRoom has 41, so the exclusions
    // leave 1 to 40. The lower-case "arcaderoom" names no scene of this list and must not change
    // the count.
    SyntheticBuild build(names, {"Boot", "ArcadeRoom", "arcaderoom"});
    sim::Sim game(build.Options());
    ASSERT_TRUE(game.LoadSceneNow("Boot"));

    // The list is an optional; this ASSERT keeps the dereferences below from reading an empty one.
    ASSERT_TRUE(GameLoop::UsableScenes().has_value());
    ASSERT_EQ(GameLoop::GetUsableSceneCount(), 40);
    EXPECT_EQ(GameLoop::UsableScenes()->front(), 1);
    EXPECT_EQ(GameLoop::UsableScenes()->back(), 40);

    struct Case {
        int level;
        int buildIndex;
    };
    // GetSceneIndex takes a zero-based level. Level 41 passes 40, which wraps to entry 0 of the 40
    // and gives build index 1; level 80 passes 79, which wraps to entry 39 and gives build index
    // 40.
    for (const Case& c : {Case{1, 1}, Case{40, 40}, Case{41, 1}, Case{80, 40}, Case{81, 1}})
        EXPECT_EQ(GameLoop::GetSceneIndex(c.level - 1), c.buildIndex) << "level " << c.level;
    // An index below the list wraps to its end instead of naming no scene.
    EXPECT_EQ(GameLoop::GetSceneIndex(-1), 40);
}

// The playable list is worked out once and then kept, so a scene loaded later cannot change the
// level order in the middle of a game.
TEST(GameLoopTest, TheFirstSceneThatWokeDecidesThePlayableList) {
    SyntheticBuild build({"Boot", "A", "B"}, {"Boot", "B"});
    sim::Sim game(build.Options());
    ASSERT_TRUE(game.LoadSceneNow("Boot"));
    ASSERT_EQ(GameLoop::GetUsableSceneCount(), 1);
    // A later scene's own exclusions are not read.
    std::ofstream(build.root / "scenes" / "A.json")
        << R"({"objects": [{"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true, "excludeLevels": ["A"]}]}]})";
    ASSERT_TRUE(game.LoadSceneNow("A"));
    // Had A's own exclusion been applied, Boot and B would remain and the list would be {0, 2}.
    EXPECT_EQ(*GameLoop::UsableScenes(), std::vector<int>{1});
}

// Excluding the only scene leaves an empty list, where wrapping by the scene count would divide by
// zero. GetSceneIndex answers -1 instead, and LoadLevel has to handle that before asking for a
// load.
TEST(GameLoopTest, WithNoPlayableSceneLoadingALevelLogsAndLoadsNothing) {
    SyntheticBuild build({"Boot"}, {"Boot"});
    sim::Sim game(build.Options());
    ASSERT_TRUE(game.LoadSceneNow("Boot"));
    EXPECT_EQ(GameLoop::GetSceneIndex(0), -1);
    GameLoop::LoadLevel();
    game.Step(2);
    // The one entry is the test's own load of Boot; LoadLevel added none.
    EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Boot"});
    EXPECT_FALSE(game.LogLines("no playable scene").empty());
}

// Waking must not reload a scene that is already the right one, or the new scene's GameLoop would
// wake and load it again without end.
TEST(GameLoopTest, WakingLoadsTheCurrentLevelsSceneOnlyWhenElsewhere) {
    struct Case {
        const char* what;
        int level;
        const char* start;
        std::vector<std::string> loads;
    };
    // Level 46 is 45 when counted from zero and Level2 is entry 1, so that case holds only while
    // the number of playable scenes divides 44. Changing the shipped build list can break it.
    const Case cases[] = {
        {"already in level 2's scene", 2, "Level2", {"Level2"}},
        {"in level 1's scene at level 2", 2, "Level1", {"Level1", "Level2"}},
        {"level 46 cycles to level 2's scene", 46, "Level2", {"Level2"}},
        {"the first build scene at level 3", 3, "Level1", {"Level1", "Level3"}},
        {"a scene without a GameLoop", 3, "ArcadeRoom", {"ArcadeRoom"}},
    };
    for (const Case& c : cases) {
        sim::Sim game;
        // Stored before the scene loads, because the GameLoop reads the level as it wakes.
        engine::Prefs::SetInt("CurrentLevel", c.level);
        ASSERT_TRUE(game.LoadSceneNow(c.start)) << c.what;
        // Enough frames for the second load and for the wake it causes; a further unwanted load
        // would show up as an extra entry.
        game.Step(3);
        EXPECT_EQ(SceneLoads(game), c.loads) << c.what;
        // ArcadeRoom is the one start scene here without a GameLoop. The std::string makes this a
        // comparison of text, not of two pointers.
        EXPECT_TRUE(GameLoop::Instance() || c.start == std::string("ArcadeRoom")) << c.what;
    }
}

TEST(GameLoopTest, AWakeTakesTheMainCameraAndBecomesTheInstance) {
    sim::Sim game;
    // There is no instance before a scene loads, so the check after the load shows that the
    // scene's GameLoop set it.
    EXPECT_FALSE(GameLoop::Instance());
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    ASSERT_TRUE(GameLoop::Instance());
    ASSERT_TRUE(GameLoop::MainCamera());
    EXPECT_EQ(GameLoop::MainCamera()->gameObject().name, "Main Camera");
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    // Gone with its scene: the handle reads empty, so calls through it do nothing.
    ASSERT_TRUE(game.LoadSceneNow("LevelSQ2"));  // a scene without a GameLoop
    EXPECT_FALSE(GameLoop::Instance());
}

TEST(GameLoopTest, CurrenciesAndEnergyStayInRangeAndReportTheStoredTotals) {
    sim::Sim game;
    // The second argument decides whether the event is raised; the total changes either way. Coins
    // go 0 + 5 = 5, 5 - 8 held at 0, 0 + 3 = 3 in silence, then 4 through the collect. The other
    // currency goes to 2, is held at 0, then reaches 1.
    GameLoop::AddCoin(5, true);
    GameLoop::SpendCoin(8, true);
    GameLoop::AddCoin(3, false);
    GameLoop::AddEnergy(4, true);   // 12 + 4 capped at 12
    GameLoop::SpendEnergy(20, true);
    GameLoop::AddOtherCurrency(2, true);
    GameLoop::SpendOtherCurrency(5, true);
    GameLoop::CollectCoin(engine::Boxed("pickup"));
    GameLoop::CollectOtherCurrency();

    // Payloads are the new totals, not the amounts: the silent add of 3 leaves no entry, and the
    // collect reports 4.
    EXPECT_EQ(IntPayloads(game, "CoinEarned"), (std::vector<int>{5, 4}));  // the collect adds one to 3
    EXPECT_EQ(IntPayloads(game, "CoinSpent"), std::vector<int>{0});
    EXPECT_EQ(IntPayloads(game, "EnergyEarned"), std::vector<int>{12});
    EXPECT_EQ(IntPayloads(game, "EnergySpent"), std::vector<int>{0});
    EXPECT_EQ(IntPayloads(game, "OtherCurrencyEarned"), (std::vector<int>{2, 1}));
    EXPECT_EQ(IntPayloads(game, "OtherCurrencySpent"), std::vector<int>{0});
    ASSERT_EQ(game.Events("CoinCollected").size(), 1u);
    // CoinCollected passes on the caller's own payload, unlike the earned and spent events.
    EXPECT_EQ(game.Events("CoinCollected")[0]["payload"], "pickup");
    EXPECT_EQ(GameLoop::Coin(), 4);
    EXPECT_EQ(GameLoop::Energy(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentEnergy", -1), 0);
    // Only collects count towards the level; the eight coins given through AddCoin do not.
    EXPECT_EQ(*GameLoop::CoinsCollectedInLevel, 1);
    EXPECT_EQ(*GameLoop::OtherCurrenciesCollectedInLevel, 1);
}

// Only the combination of energy switched on and none left diverts to the arcade room; an empty
// store has no effect while energy is off.
TEST(GameLoopTest, WithoutEnergyTheNextLevelIsTheArcadeRoomWhileEnergyIsOn) {
    struct Case {
        const char* what;
        bool energyEnabled;
        int energy;
        const char* loaded;
    };
    const Case cases[] = {
        {"no energy left", true, 0, "ArcadeRoom"},
        {"energy switched off", false, 0, "Level3"},
        {"one energy left", true, 1, "Level3"},
    };
    for (const Case& c : cases) {
        sim::Sim game;
        engine::Prefs::SetInt("CurrentLevel", 3);
        ASSERT_TRUE(game.LoadSceneNow("Level3"));
        game.Step();
        // Set after Level3 has loaded and woken, so they affect only the explicit LoadLevel below.
        RemoteConfig::EnergyEnabled = c.energyEnabled;
        engine::Prefs::SetInt("CurrentEnergy", c.energy);
        GameLoop::LoadLevel();
        game.Step();
        auto loads = SceneLoads(game);
        // The first entry is the test's own load, the second is the one under test; the ASSERT
        // guards the index 1 that follows.
        ASSERT_EQ(loads.size(), 2u) << c.what;
        EXPECT_EQ(loads[1], c.loaded) << c.what;
        EXPECT_EQ(game.Events("SceneChanged").size(), 1u) << c.what;
    }
}

// A failed level keeps its number, so the player repeats level 5. With the flag on, one unit goes
// from the full 12 and the event reports 11; with it off, no spending event is raised.
TEST(GameLoopTest, LevelFailSpendsEnergyOnlyWhenTheRemoteSaysSo) {
    for (bool onlyOnFail : {false, true}) {
        sim::Sim game;
        RemoteConfig::EnergyUseOnlyOnFail = onlyOnFail;
        engine::Prefs::SetInt("CurrentLevel", 5);
        GameLoop::LevelFail();
        EXPECT_EQ(IntPayloads(game, "LevelFail"), std::vector<int>{5});
        EXPECT_EQ(GameLoop::Level(), 5);
        EXPECT_EQ(GameLoop::Energy(), onlyOnFail ? 11 : 12);
        EXPECT_EQ(IntPayloads(game, "EnergySpent"), onlyOnFail ? std::vector<int>{11} : std::vector<int>{});
    }
}

// The reloading levels 13 and 25 lie 12 and 24 above level 1. The other rows each miss one
// condition: 14 does not open a round, 13 at stage 1 has nothing unfinished, and level 1 belongs
// to the first round.
TEST(GameLoopTest, LevelBeginReloadsAnUnfinishedFirstLevelOfALaterRound) {
    struct Case {
        int level;
        int stage;
        bool reloads;
    };
    for (const Case& c : {Case{13, 2, true}, Case{25, 3, true}, Case{14, 2, false}, Case{13, 1, false}, Case{1, 2, false}}) {
        sim::Sim game;
        engine::Prefs::SetInt("CurrentLevel", c.level);
        engine::Prefs::SetInt("CurrentStage", c.stage);
        // A nonzero count tells the two paths apart: a reload leaves the 4 alone, while a real
        // begin clears it.
        GameLoop::CoinsCollectedInLevel = 4;
        GameLoop::LevelBegin();
        // The stage goes back to 1 whether or not the level reloads. This is what keeps the begin
        // after a reload from asking for another one.
        EXPECT_EQ(GameLoop::Stage(), 1) << c.level;
        if (c.reloads) {
            EXPECT_TRUE(game.Events("LevelBegin").empty()) << c.level;
            // No frame has run yet, so SceneChanged is raised with the request and does not wait
            // for the load.
            EXPECT_EQ(game.Events("SceneChanged").size(), 1u) << c.level;
            EXPECT_EQ(*GameLoop::CoinsCollectedInLevel, 4);
            // The reloaded scene begins again, now at stage 1.
            GameLoop::LevelBegin();
        }
        // Both paths end with exactly one LevelBegin: the reload path raised none the first time.
        EXPECT_EQ(IntPayloads(game, "LevelBegin"), std::vector<int>{c.level}) << c.level;
        EXPECT_EQ(*GameLoop::CoinsCollectedInLevel, 0);
    }
}

// Plays the same rule through scene loading. The first start finds stage 2, resets it and reloads;
// the second finds stage 1 and raises LevelBegin. If the reset were not stored before the reload,
// Level13 would load over and over.
TEST(GameLoopTest, TheReloadRuleRunsOnceInTheRealStart) {
    sim::Sim game;
    engine::Prefs::SetInt("CurrentLevel", 13);
    engine::Prefs::SetInt("CurrentStage", 2);
    ASSERT_TRUE(game.LoadSceneNow("Level13"));
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level13", "Level13"}));
    EXPECT_EQ(IntPayloads(game, "LevelBegin"), std::vector<int>{13});
}

TEST(GameLoopTest, LevelEndAdvancesAndALaterStageBeginBeginsTheLevelFirst) {
    sim::Sim game;
    engine::Prefs::SetInt("CurrentStage", 3);
    // No level is stored, so this ends level 1 and moves to 2. The argument is passed on as the
    // event's payload.
    GameLoop::LevelEnd(engine::Boxed(7));
    EXPECT_EQ(game.Events("LevelEnd").at(0)["payload"], 7);
    EXPECT_EQ(GameLoop::Level(), 2);
    EXPECT_TRUE(*GameLoop::IsLastStagePlayed);
    // The flag left by LevelEnd makes this call begin level 2 first and then its stage. The stage
    // reported is 1, not the 3 planted above.
    GameLoop::StageBegin();
    EXPECT_FALSE(*GameLoop::IsLastStagePlayed);
    EXPECT_EQ(IntPayloads(game, "LevelBegin"), std::vector<int>{2});
    EXPECT_EQ(IntPayloads(game, "StageBegin"), std::vector<int>{1});
    // Without a level end in between, a stage begin is only that.
    GameLoop::StageEnd();
    // StageEnd reported stage 1 as the one won and moved on, so this begin reports 2.
    GameLoop::StageBegin();
    EXPECT_EQ(IntPayloads(game, "LevelBegin").size(), 1u);
    EXPECT_EQ(IntPayloads(game, "StageSuccess"), std::vector<int>{1});
    EXPECT_EQ(IntPayloads(game, "StageBegin"), (std::vector<int>{1, 2}));
    GameLoop::StageFail();
    EXPECT_EQ(IntPayloads(game, "StageFail"), std::vector<int>{2});
}

TEST(GameLoopTest, SoundAndHapticsFollowTheirStoredSetting) {
    sim::Sim game;
    GameLoop::SetSoundEnabled(false);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    // The fallback -1 would show that nothing was written, so 0 proves the setting was stored as
    // well as applied to the listener.
    EXPECT_EQ(engine::Prefs::GetInt("SoundEnabled", -1), 0);
    EXPECT_FALSE(GameLoop::SoundEnabled());
    GameLoop::SetSoundEnabled(true);
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);

    // Only exactly 1 reads as on; reading haptics also switches the facility to match.
    engine::Prefs::SetInt("HapticEnabled", 2);
    EXPECT_FALSE(GameLoop::HapticEnabled());
    // Depends on the read just above: SetInt changes only the stored value, and the getter is what
    // brings the facility into line.
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    GameLoop::SetHapticEnabled(true);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
}

TEST(GameLoopTest, SetSpeedTogglesBetweenNormalAndTriple) {
    sim::Sim game;
    GameLoop::SetSpeed();
    EXPECT_EQ(engine::Time::timeScale, 3.0f);
    GameLoop::SetSpeed();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST(GameLoopTest, RaisesLateUpdateAfterEveryFrame) {
    sim::Sim game;
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    game.Step(5);
    auto late = game.Events("LATE_UPDATE");
    ASSERT_EQ(late.size(), 5u);
    // Frames count from 1, so entry 0 belongs to frame 1 and entry 4 to frame 5. A doubled raise
    // in one frame and a missing one in another would keep the count right but fail here.
    for (size_t i = 0; i < late.size(); ++i) EXPECT_EQ(late[i]["frame"], static_cast<int>(i) + 1);
}

}  // namespace
