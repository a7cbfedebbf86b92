#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"
#include "game/modes/ArcadeController.h"
#include "game/modes/LevelArcade.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace {

using QZGameBase::EventName;
using QZGameBase::Events;

using story::Do;

engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
}

bool IsOn(const std::string& path) {
    engine::Object* o = At(path);
    return o && o->activeInHierarchy();
}

std::string TextAt(const std::string& path) {
    engine::Object* o = At(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text>";
}

std::vector<std::string> Scenes(const sim::Sim& game, const std::string& op) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == op) out.push_back(line["name"].get<std::string>());
    return out;
}

ArcadeController* Room() {
    engine::Object* room = At("Room");
    return room ? room->GetComponent<ArcadeController>() : nullptr;
}

// A launch at level 2 with no energy left, which lands in the room; the remote settings have
// arrived when it returns.
void EnterRoom(sim::Sim& game, int energy = 0) {
    game.SetPref("CurrentLevel", "2");
    game.SetPref("CurrentEnergy", std::to_string(energy));
    ASSERT_TRUE(game.LoadSceneNow("Level1"));
    game.StepSeconds(1);
}

}  // namespace

// Out of energy, the launch and the game loop's next load both land in the room instead of the
// story level; with energy they do not.
TEST(ArcadeRoomTest, NoEnergyLeadsIntoTheRoomFromALaunchAndFromTheNextLoad) {
    {
        sim::Sim game;
        EnterRoom(game);
        EXPECT_EQ(Scenes(game, "load"), (std::vector<std::string>{"Level1", "ArcadeRoom"}));
        EXPECT_TRUE(IsOn("Canvas/ArcadeDefScreen/WatchAd"));
        EXPECT_FALSE(IsOn("Canvas/ArcadeDefScreen/Continue"));
        EXPECT_TRUE(IsOn("Canvas/ArcadeDefScreen/PlayArcade"));
    }
    {
        sim::Sim game;
        game.SetPref("CurrentLevel", "2");
        ASSERT_TRUE(game.LoadSceneNow("Level2"));
        game.StepSeconds(1);
        GameLoop::SetEnergy(0);
        GameLoop::LoadLevel();
        game.StepSeconds(1);
        EXPECT_EQ(Scenes(game, "load").back(), "ArcadeRoom");
    }
}

TEST(ArcadeRoomTest, TheGamesComeInTurnByArcadeTypeAndWrapRoundTheGamesThereAre) {
    struct Case {
        int n, type, runs;
        const char* game;
    };
    const Case cases[] = {
        {0, 0, 7, "Arcade1"},   {6, 0, 7, "Arcade7"},   {7, 0, 7, "Arcade1"},   {3, 0, 2, "Arcade2"},
        {0, 1, 7, "LevelSQ1"},  {1, 1, 7, "LevelSQ1"},  {2, 1, 7, "LevelSQ2"},  {5, 1, 7, "LevelSQ2"},
        {0, 2, 7, "LevelSQ1"},  {1, 2, 7, "Arcade1"},   {4, 2, 7, "LevelSQ2"},  {7, 2, 7, "LevelSQ1"},
        {10, 2, 7, "LevelSQ2"}, {11, 2, 7, "LevelSQ1"}, {12, 2, 7, "Arcade1"},  {5, 9, 7, "Arcade4"},
        // Fewer runs: the missing ones drop out of the turn (SQ1, A1, A2, SQ2, SQ1, SQ2).
        {3, 2, 2, "LevelSQ2"},  {6, 2, 2, "LevelSQ1"},  {2, 2, 2, "Arcade2"},
        // More runs: the extra ones join the end.
        {11, 2, 8, "Arcade8"},  {12, 2, 8, "LevelSQ1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcadeController::GameFor(c.n, c.type, c.runs), c.game) << c.n << " " << c.type << " " << c.runs;

    // In the room, "ArcadeLevel" picks the game that loads on top of it.
    for (int arcadeLevel : {1, 2, 5}) {
        sim::Sim game;
        game.SetPref("ArcadeLevel", std::to_string(arcadeLevel));
        EnterRoom(game);
        ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/PlayArcade"), "");
        game.StepSeconds(1);
        ASSERT_FALSE(Scenes(game, "additive").empty()) << arcadeLevel;
        EXPECT_EQ(Scenes(game, "additive").front(), ArcadeController::GameFor(arcadeLevel - 1, 2, 7)) << arcadeLevel;
        EXPECT_FALSE(IsOn("Canvas/ArcadeDefScreen"));
    }
}

TEST(ArcadeRoomTest, TheEnergyAWinPaysFollowsTheRemoteMaximum) {
    struct Case {
        int multiplier, maxOnPlay, energy;
    };
    for (const Case& c : {Case{5, 5, 5}, Case{5, 3, 3}, Case{3, 1, 1}, Case{2, 1, 0}, Case{1, 5, 1}}) {
        sim::Sim game;
        RemoteConfig::EnergyMaxOnPlay = c.maxOnPlay;
        EXPECT_EQ(ArcadeController::GetRewardMultiplier(c.multiplier), c.energy) << c.multiplier << " " << c.maxOnPlay;
    }
}

// A win pays its energy a second after it, unloads the game, counts the next game and shows the
// room again; a loss only unloads. A second result during the stop, or one with no game on,
// changes nothing; the room leaves the time scale at 1.
TEST(ArcadeRoomTest, AWinPaysAndMovesOnALossReplaysAndEachGameEndsOnce) {
    struct Case {
        const char* what;
        bool won;
    };
    for (const Case& c : {Case{"won", true}, Case{"lost", false}}) {
        sim::Sim game;
        EnterRoom(game);
        // A result before any game is on changes nothing.
        Events::InvokeEvent(EventName::ArcadeEnd, engine::Boxed(5));
        game.StepSeconds(1.5);
        EXPECT_EQ(GameLoop::Energy(), 0) << c.what;
        EXPECT_EQ(ArcadeController::ArcadeLevel(), 1) << c.what;

        ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/PlayArcade"), "") << c.what;
        game.StepSeconds(1);
        ASSERT_EQ(Room()->loadedScene, "LevelSQ1") << c.what;
        engine::Time::timeScale = 0.01f;  // as a game ending in slow motion leaves it
        const double at = engine::Time::timeExact;
        if (c.won) Events::InvokeEvent(EventName::ArcadeEnd, engine::Boxed(3));
        else Events::InvokeEvent(EventName::ArcadeFail);
        Events::InvokeEvent(EventName::ArcadeEnd, engine::Boxed(5));
        Events::InvokeEvent(EventName::ArcadeFail);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << c.what;
        ASSERT_TRUE(game.RunUntil([] { return GameLoop::Energy() != 0 || Room()->loadedScene.empty(); }, 5.0).done());
        if (c.won) {
            EXPECT_NEAR(engine::Time::timeExact - at, 1.0, 2 * sim::Sim::kFrame) << c.what;
        }
        game.StepSeconds(1);
        EXPECT_EQ(GameLoop::Energy(), c.won ? 3 : 0) << c.what;
        EXPECT_EQ(ArcadeController::ArcadeLevel(), c.won ? 2 : 1) << c.what;
        EXPECT_EQ(Scenes(game, "unload").back(), "LevelSQ1") << c.what;
        EXPECT_TRUE(Room()->loadedScene.empty()) << c.what;
        EXPECT_TRUE(IsOn("Canvas/ArcadeDefScreen")) << c.what;
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << c.what;
        EXPECT_EQ(IsOn("Canvas/ArcadeDefScreen/Continue"), c.won) << c.what;
        EXPECT_EQ(TextAt("MiaBubble/main"), c.won ? "Yay! I won 3 energy!" : "Eliminated! Better luck next time.")
            << c.what;
    }
}

TEST(ArcadeRoomTest, TheRewardedRefillPaysOnlyWhenTheAdCompletes) {
    for (const char* outcome : {"complete", "fail"}) {
        sim::Sim game;
        game.settings.ads = outcome;
        EnterRoom(game);
        ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/WatchAd"), "") << outcome;
        game.StepSeconds(6);
        const bool paid = std::string(outcome) == "complete";
        EXPECT_EQ(GameLoop::Energy(), paid ? 6 : 0) << outcome;
        EXPECT_EQ(IsOn("Canvas/ArcadeDefScreen/Continue"), paid) << outcome;
        EXPECT_EQ(IsOn("Canvas/ArcadeDefScreen/WatchAd"), !paid) << outcome;
    }
}

// Timer mode: the refill moment is stored as a time of day and read back as its occurrence
// nearest to now, so it survives leaving the room and midnight; one too far ahead is replaced;
// the notification is set for it, never in the past.
TEST(ArcadeRoomTest, TheRefillTimerKeepsItsMomentAcrossVisitsAndMidnight) {
    struct Case {
        const char* what;
        const char* clock;
        const char* stored;  // null: no timer yet
        bool active;
        double secondsLeft;  // at entry
    };
    const Case cases[] = {
        {"fresh", "2024-03-01T10:00:00", nullptr, false, 120},
        {"kept", "2024-03-01T10:00:00", "10:01:00", true, 60},
        {"inactive is restarted", "2024-03-01T10:00:00", "10:01:00", false, 120},
        {"too far ahead", "2024-03-01T10:00:00", "10:05:00", true, 120},
        {"just after midnight", "2024-03-01T23:59:30", "00:01:00", true, 90},
        {"due before midnight", "2024-03-02T00:00:30", "23:59:50", true, 0},
    };
    for (const Case& c : cases) {
        sim::Sim game;
        game.settings.clock = c.clock;
        game.settings.remoteOverrides["ARCADE_TYPE"] = "-1";
        game.SetPref("ArcadeType", "-1");  // the cached setting the start reads
        if (c.stored) game.SetPref("EnergyTime", c.stored);
        game.SetPref("EnergyTimerActive", c.active ? "1" : "0");
        game.SetPref("CurrentLevel", "2");
        game.SetPref("CurrentEnergy", "0");
        ASSERT_TRUE(game.LoadSceneNow("Level1")) << c.what;
        game.Step(4);
        const engine::DateTime start = *engine::DateTime::Parse(c.clock);
        if (c.secondsLeft == 0) {
            EXPECT_EQ(GameLoop::Energy(), *RemoteConfig::EnergyCapacity) << c.what;
            continue;
        }
        EXPECT_EQ(GameLoop::Energy(), 0) << c.what;
        EXPECT_EQ(ArcadeController::NextEnergyTime(), start.AddSeconds(c.secondsLeft).FormatTimeOfDay()) << c.what;
        EXPECT_FALSE(IsOn("Canvas/ArcadeDefScreen/PlayArcade")) << c.what;
        EXPECT_TRUE(IsOn("Canvas/ArcadeDefScreen/EnergyWait")) << c.what;
        const engine::LocalNotification* refill = nullptr;
        for (const auto& n : engine::LocalNotifications::Scheduled())
            if (n.title == "Your energy is filled!") refill = &n;
        ASSERT_NE(refill, nullptr) << c.what;
        EXPECT_EQ(refill->text, "Comeback and continue to story") << c.what;
        EXPECT_NEAR(refill->fireTime.SecondsSince(start), c.secondsLeft, 1.0) << c.what;
        // The timer shows the wait and fills the energy when it is over.
        game.StepSeconds(c.secondsLeft - 30);
        EXPECT_EQ(TextAt("Canvas/ArcadeDefScreen/EnergyWait/WaitTimer"), "0:29") << c.what;
        EXPECT_EQ(GameLoop::Energy(), 0) << c.what;
        game.StepSeconds(31);
        EXPECT_EQ(GameLoop::Energy(), *RemoteConfig::EnergyCapacity) << c.what;
        EXPECT_FALSE(ArcadeController::EnergyTimerActive()) << c.what;
        EXPECT_TRUE(IsOn("Canvas/ArcadeDefScreen/Continue")) << c.what;
    }
}

// In timer mode the rewarded refill ends the timer, so the next visit waits afresh.
TEST(ArcadeRoomTest, ARewardedRefillInTimerModeEndsTheTimer) {
    sim::Sim game;
    game.settings.clock = "2024-03-01T10:00:00";
    game.settings.remoteOverrides["ARCADE_TYPE"] = "-1";
    game.SetPref("ArcadeType", "-1");
    EnterRoom(game);
    ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/WatchAd"), "");
    game.StepSeconds(6);
    EXPECT_EQ(GameLoop::Energy(), *RemoteConfig::EnergyCapacity);
    EXPECT_FALSE(ArcadeController::EnergyTimerActive());
    EXPECT_EQ(ArcadeController::NextEnergyTime(), "");
    EXPECT_EQ(TextAt("Canvas/ArcadeDefScreen/EnergyWait/WaitTimer"), "0:00");
}

// With energy again, Continue leads back to the story level the player was on.
TEST(ArcadeRoomTest, ContinueGoesBackToTheStoryLevel) {
    sim::Sim game;
    EnterRoom(game);
    ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/WatchAd"), "");
    game.StepSeconds(6);
    ASSERT_EQ(Do(game, "press Canvas/ArcadeDefScreen/Continue"), "");
    game.StepSeconds(1);
    EXPECT_EQ(Scenes(game, "load").back(), "Level2");
}

// A dress-code run played on top of the room: its own camera, event system and input stay off,
// the room's take the presses and taps, and the floor it ends on pays.
TEST(ArcadeRoomTest, ARunOnTopOfTheRoomTakesTheRoomsInputAndPays) {
    sim::Sim game;
    game.settings.remoteOverrides["ARCADE_TYPE"] = "0";
    game.SetPref("ArcadeType", "0");
    game.SetPref("DC_Tut_Completed", "2");
    EnterRoom(game);
    const char* steps[] = {
        "press Canvas/ArcadeDefScreen/PlayArcade", "wait 7.27", "press Loc_Lockers/Lockers_Selection/Left",
        "wait 6.12", "tap 0.5 0.4", "wait 4.55", "tap 0.5 0.4", "wait 3.38",
        "press Loc_Classroom/Classroom_Selection/Right", "wait 6.13", "tap 0.5 0.4", "wait 4.55", "tap 0.5 0.4",
    };
    for (const char* step : steps) {
        ASSERT_EQ(Do(game, step), "") << step;
        if (std::string(step).rfind("press Canvas", 0) == 0) {
            game.StepSeconds(1);  // the run is loaded 0.75 s after the press
            int cameras = 0, eventSystems = 0;
            for (engine::Object* o : engine::World::Current().ObjectsInOrder(true)) {
                cameras += o->name == "Main Camera" && o->activeInHierarchy();
                eventSystems += o->name == "EventSystem" && o->activeInHierarchy();
            }
            EXPECT_EQ(cameras, 1);
            EXPECT_EQ(eventSystems, 1);
        }
    }
    ASSERT_EQ(Do(game, "until ArcadeEnd 60"), "");
    game.StepSeconds(2);
    EXPECT_EQ(Scenes(game, "unload").back(), "Arcade1");
    EXPECT_GT(GameLoop::Energy(), 0);
    EXPECT_EQ(ArcadeController::ArcadeLevel(), 2);
}
