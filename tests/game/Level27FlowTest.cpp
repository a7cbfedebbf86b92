#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/levels/series2/Level27.h"
#include "game/shell/GameLoop.h"
#include "game/ui/StageUI.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 25;
}

// The night scene runs 15.1 s before the box comes (its options 3 s later); investigating passes
// the level's own stage 2 s after the press and loads the next level 4.2 s after that; calling the
// police fails 3.47 s after the press with this level's code, and the fail screen's Restart plays
// this level again from its start.
TEST(Level27FlowTest, InvestigatingPassesAndCallingThePoliceFailsThisLevel) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        // The level before it left its own row behind.
        StageUI::CurrentLevel = kPlace - 1;
        StageUI::CurrentStage = 1;
        story::Open(game, "Level27", kPlace);
        EXPECT_TRUE(story::StaysShut(game, "Level27.chat1", 18.2));
        EXPECT_TRUE(story::IsOn("AwakeMia"));
        EXPECT_FALSE(story::IsOn("SleepingMia"));
        EXPECT_FALSE(story::IsOn("Intruder"));
        ASSERT_EQ(Do(game, "choose Level27.chat1 " + std::to_string(option)), "");
        const double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 18.35, 4 * kFrame);  // the first frame, the fade and the click
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{25001});
        EXPECT_TRUE(story::StaysShut(game, "Level27.chat1", 0.1));
        if (option == 1) {
            ASSERT_EQ(Do(game, "until LevelEnd 8"), "");
            ASSERT_TRUE(game.FirstEventTime("StageSuccess"));
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 2.0, 1.5 * kFrame);
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 6.2, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{25001});
            game.Step(2);
            EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level27", "Level27a"}));
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 5"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 3.47, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{25001});
            EXPECT_TRUE(story::IsOn("Police"));
            game.StepSeconds(2);
            EXPECT_FALSE(story::IsOn("SuccessScreen/FailScreen/Rewind"));
            ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
            game.Step(3);
            EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level27", "Level27"}));
            EXPECT_EQ(GameLoop::Level(), kPlace);
            EXPECT_TRUE(story::IsOn("SleepingMia"));
            EXPECT_FALSE(story::IsOn("AwakeMia"));
        }
    }
}
