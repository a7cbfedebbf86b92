#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/shell/GameLoop.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

// Level 19's component does nothing: the scene's timeline shows her two lines and ends the
// level 7 s in, with no stage; the success screen leads to the café (place 20).
TEST(Level19FlowTest, TheTimelinePlaysTheMomentAndEndsTheLevel) {
    sim::Sim game;
    Launch(game, "Level19", 19);
    game.StepSeconds(1);
    EXPECT_TRUE(IsOn("BackBubble"));
    EXPECT_FALSE(IsOn("StageIndicator/Stages"));
    game.StepSeconds(3);
    EXPECT_TRUE(IsOn("DateBubble"));
    EXPECT_TRUE(IsOn("CloseCam"));
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
    EXPECT_NEAR(*game.FirstEventTime("LevelEnd"), 7.0, 2 * kFrame);
    EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
    EXPECT_FALSE(game.SawEvent("StageBegin"));
    EXPECT_FALSE(game.SawEvent("LevelFail"));
    EXPECT_EQ(GameLoop::Level(), 20);

    ASSERT_EQ(PressNext(game), "");
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level19", "Level22"}));
}
