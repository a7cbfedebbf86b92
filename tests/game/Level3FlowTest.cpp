#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/series1/Level3.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

// Without extended scenes the wink passes the stage, asks no course, switches the class camera on
// and ends the level 3 s later; the success screen leads to level 4.
TEST(Level3FlowTest, AWinkEndsTheLevelThreeSecondsLater) {
    sim::Sim game;
    Launch(game, 3);
    EXPECT_TRUE(*Level3::IsMathFav);
    ASSERT_EQ(Do(game, "choose @chatGate 1"), "");
    const double pressed = Now();
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{3001});
    EXPECT_TRUE(StaysShut(game, "@chatGate", 1));
    ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
    EXPECT_NEAR(*EventTime(game, "LevelEnd") - pressed, 3.0, 2 * kFrame);
    EXPECT_TRUE(IsOn("ClassCam"));
    EXPECT_TRUE(StaysShut(game, "Level3.chat1", 1));
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    game.StepSeconds(3);
    ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level3", "Level4"}));
}

// With extended scenes the boy asks 3.5 s after the wink; either course gives the same ending
// 3.25 s after the answer, and the answer is what level 4 reads.
TEST(Level3FlowTest, TheCourseQuestionStoresTheFavouriteAndEndsTheLevel) {
    for (int course : {1, 2}) {
        SCOPED_TRACE(course);
        sim::Sim game;
        Launch(game, 3);
        RemoteConfig::ExtendedScenesEnabled = true;
        ASSERT_EQ(Do(game, "choose @chatGate 1"), "");
        const double winked = Now();
        ASSERT_EQ(Do(game, "ready Level3.chat1 8"), "");
        EXPECT_NEAR(Now() - winked, 3.5 + 1.25 + 0.5 + 0.25, 3 * kFrame);
        EXPECT_TRUE(IsOn("BoyAskCam"));
        EXPECT_EQ(ShownText("BoyBubble/main"), "So, what's your favourite course?");
        ASSERT_EQ(Do(game, "choose Level3.chat1 " + std::to_string(course)), "");
        const double answered = Now();
        EXPECT_EQ(*Level3::IsMathFav, course == 1);
        EXPECT_TRUE(StaysShut(game, "Level3.chat1", 1));
        EXPECT_EQ(ShownText("BoyBubble/main"), "No way, mine too!");
        ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - answered, 3.25, 2 * kFrame);
        EXPECT_FALSE(IsOn("BoyAskCam"));
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{3001});
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
    }
}

// The kiss: his line changes 1 s after the press and the stage and level fail 4.5 s after it.
TEST(Level3FlowTest, AKissScaresHimOffAndFails) {
    sim::Sim game;
    Launch(game, 3);
    ASSERT_EQ(Do(game, "choose @chatGate 2"), "");
    const double pressed = Now();
    EXPECT_TRUE(StaysShut(game, "@chatGate", 1.2));
    EXPECT_FALSE(IsOn("BoyBubble/main"));
    EXPECT_TRUE(IsOn("BoyBubble/alternative"));
    ASSERT_EQ(Do(game, "until LevelFail 5"), "");
    EXPECT_NEAR(*EventTime(game, "LevelFail") - pressed, 4.5, 2 * kFrame);
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{3001});
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
}
