#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/GameLoop.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

// The graveyard passes the stage 1.2 s after the choice and, once black, ends the level and
// opens the next one at once, with no success screen; the church loads "Church", which fails.
TEST(Level24FlowTest, EachWayEndsAsItShould) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        Launch(game, "Level24", 22);
        ASSERT_EQ(Do(game, "choose Level24.chat1 " + std::to_string(option)), "");
        const double pressed = Now();
        EXPECT_FALSE(IsOn("CompassCam"));
        EXPECT_TRUE(StaysShut(game, "Level24.chat1", 0.5));
        if (option == 1) {
            ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 1.2, 1.5 * kFrame);
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 2.7, 2.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{22001});
            game.Step(2);
            EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level24", "Level25"}));
            EXPECT_NEAR(*SceneLoadTime(game, "Level25") - *game.FirstEventTime("LevelEnd"), kFrame, 1.5 * kFrame);
            EXPECT_EQ(GameLoop::Level(), 23);
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 10"), "");
            EXPECT_NEAR(*SceneLoadTime(game, "Church") - pressed, 2.7, 2.5 * kFrame);
            EXPECT_FALSE(game.SawEvent("StageSuccess"));
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{22001});
            EXPECT_EQ(GameLoop::Level(), 22);
        }
    }
}
