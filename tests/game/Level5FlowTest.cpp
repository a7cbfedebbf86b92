#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/characters/HandIKTarget.h"
#include "game/ui/SimpleTween.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

// The scene closes the door 0.5 s in with a 4 s delay: the hands let go for 1.25 s, the left
// reaches the handle, the door swings and the stage passes 0.5 s later, and the level ends 2 s
// after the delay ran out. A second call closes nothing twice.
TEST(Level5FlowTest, TheDoorClosesAndTheLevelEndsTwoSecondsAfterTheDelay) {
    sim::Sim game;
    Launch(game, 5);
    auto* hands = At("Heroine")->GetComponent<HandIKTarget>();
    auto* door = At("DoorHinge")->GetComponent<SimpleTween>();
    ASSERT_TRUE(hands && door);
    EXPECT_FALSE(door->enabled());
    game.StepSeconds(0.5 + 4 + 0.6);
    EXPECT_FLOAT_EQ(hands->rightHandWeightTarget, 0);
    EXPECT_FLOAT_EQ(hands->leftHandWeightTarget, 0);
    EXPECT_NE(hands->rightHandTarget.Get(), nullptr);
    game.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(hands->leftHandWeightTarget, 1);
    EXPECT_EQ(hands->rightHandTarget.Get(), nullptr);
    EXPECT_EQ(hands->leftHandTarget.Get(), &At("DoorHinge/Door/Handle")->transform());
    EXPECT_FALSE(door->enabled());
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    ASSERT_EQ(Do(game, "call Level5.Scene5CloseDoor 0"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 3"), "");
    EXPECT_TRUE(door->enabled());
    EXPECT_NEAR(*EventTime(game, "StageSuccess"), 0.5 + 4 + 1.75, 2 * kFrame);
    EXPECT_NEAR(*EventTime(game, "LevelEnd"), 0.5 + 4 + 2, 2 * kFrame);
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{5001});
    game.StepSeconds(3);
    // Shut: the hinge is back at its closed pose.
    EXPECT_GT(std::abs(At("DoorHinge")->transform().rotation().w), 0.999f);
    EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level5", "Level6"}));
}
