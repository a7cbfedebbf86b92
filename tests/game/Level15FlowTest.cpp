#include <gtest/gtest.h>

#include "game/shell/GameLoop.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

// The cut-scene plays by itself: one stage begins and passes 3.75 s in, the curtain closes 1.5 s
// later and the next level loads at once, without the success screen and without any failure.
TEST(Level15FlowTest, TheCutSceneEndsByItselfAndLoadsTheNextLevel) {
    sim::Sim game;
    flow::Launch(game, 15);
    const double begun = *game.FirstEventTime("LevelBegin");
    ASSERT_EQ(flow::Do(game, "until LevelEnd 10"), "");
    EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - begun, 3.75, 1.5 * kFrame);
    EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - begun, 5.75, 1.5 * kFrame);
    EXPECT_TRUE(flow::IsOn("Cam3"));
    EXPECT_TRUE(flow::IsOn("MaGirlBubble"));
    game.Step(3);
    EXPECT_EQ(flow::Flow(game), (std::vector<std::string>{"StageBegin 15001", "StageSuccess 15001", "LevelEnd",
                                                           "StageBegin 16001"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
    EXPECT_EQ(flow::SceneLoads(game), (std::vector<std::string>{"Level1", "Level15", "Level16"}));
    EXPECT_EQ(GameLoop::Level(), 16);
    EXPECT_FALSE(game.SawEvent("SuccessUIShow"));
}
