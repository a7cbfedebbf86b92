#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/store/Prefs.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

// Nothing stored from level 16: the clone story plays with no stage of its own, stores the time
// machine choice and loads level 18 again, which now tells the trip (a second LevelBegin).
TEST(Level18FlowTest, TheCloneStoryReloadsTheLevelAsTheTrip) {
    sim::Sim game;
    Launch(game, "Level18", 18);
    game.StepSeconds(1.2);
    EXPECT_TRUE(IsOn("CloneSet"));
    EXPECT_FALSE(IsOn("TimeMachine"));
    EXPECT_TRUE(IsOn("GeniusBubble/alternative"));

    ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game).size() == 2; }, 20).done());
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level18", "Level18"}));
    // 10 s of story, then black after 2.5 s more and the curtain's 0.5 s.
    EXPECT_NEAR(game.TraceOfKind("scene").back()["t"].get<double>(), 13.0, 3 * kFrame);
    EXPECT_EQ(engine::Prefs::GetInt("IsTimeMachineSelected", 0), 1);
    EXPECT_FALSE(game.SawEvent("StageBegin"));
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
    EXPECT_EQ(GameLoop::Level(), 18);

    game.StepSeconds(1);
    EXPECT_EQ(Codes(game, "LevelBegin"), (std::vector<int>{18, 18}));
    EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{18001});
    EXPECT_TRUE(IsOn("TimeMachine"));
    EXPECT_FALSE(IsOn("CloneSet"));
    EXPECT_EQ(Do(game, "ready Level18.chat1 10"), "");
}

// The trip: two days back passes the stage at the press and ends the level 2.5 s later (the
// success screen leads to level 19); a hundred years on loads "Distopia", which fails the level.
TEST(Level18FlowTest, EachTripEndsAsItShould) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        game.SetPref("IsTimeMachineSelected", "1");
        Launch(game, "Level18", 18);
        game.StepSeconds(0.5);
        engine::Ref<engine::Material> light = engine::Material::Find("TimeMachineLight");
        ASSERT_TRUE(light);
        EXPECT_FLOAT_EQ(light->GetColor("_TintColor").a, 0.0f);
        EXPECT_FLOAT_EQ(light->GetColor("_TintColor").r, 0.1415094f);

        ASSERT_EQ(Do(game, "choose Level18.chat1 " + std::to_string(option)), "");
        const double pressed = Now();
        EXPECT_TRUE(IsOn("TimeCam2"));
        EXPECT_TRUE(StaysShut(game, "Level18.chat1", 0.5));
        if (option == 1) {
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{18001});
            ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 2.5, 1.5 * kFrame);
            EXPECT_EQ(GameLoop::Level(), 19);
            ASSERT_EQ(PressNext(game), "");
            EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level18", "Level19"}));
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 10"), "");
            ASSERT_TRUE(SceneLoadTime(game, "Distopia"));
            EXPECT_NEAR(*SceneLoadTime(game, "Distopia") - pressed, 3.0, 2.5 * kFrame);
            EXPECT_FALSE(game.SawEvent("StageSuccess"));
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{18001});
            EXPECT_EQ(GameLoop::Level(), 18);
        }
    }
}
