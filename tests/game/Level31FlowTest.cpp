#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/levels/series2/Level31.h"
#include "game/shell/GameLoop.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 30;
}

// The box comes 6.5 s in, on the island. Searching tomorrow passes the stage 11 s after the press,
// the clown's boat in view, and ends the level 2 s later. Searching now says the split-up line
// and loads "Fail-Island" 3.5 s after the press, reporting nothing here; the failure comes from
// there, with this level's code, and its Restart plays this level from the boat again.
TEST(Level31FlowTest, SearchingTomorrowWinsAndSplittingUpFailsOnTheIsland) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        story::Open(game, "Level31", kPlace);
        EXPECT_TRUE(story::IsOn("CharSetBoat"));
        ASSERT_EQ(Do(game, "choose Level31.chat1 " + std::to_string(option)), "");
        const double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 6.5, 4 * kFrame);
        EXPECT_TRUE(story::IsOn("CharSetIsland"));
        EXPECT_FALSE(story::IsOn("CharSetBoat"));
        EXPECT_TRUE(story::StaysShut(game, "Level31.chat1", 0.3));
        if (option == 2) {
            ASSERT_EQ(Do(game, "until StageSuccess 13"), "");
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 11, 1.5 * kFrame);
            EXPECT_TRUE(story::IsOn("ClownBoat"));
            EXPECT_TRUE(story::IsOn("ClownCam"));
            ASSERT_EQ(Do(game, "until LevelEnd 3"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - *game.FirstEventTime("StageSuccess"), 2, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{30001});
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
            continue;
        }
        EXPECT_EQ(story::ShownText("GirlBubble/main"), "Let's split up, we'll find it faster!");
        ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 5).done());
        EXPECT_EQ(story::SceneLoads(game).back(), "Fail-Island");
        EXPECT_NEAR(*story::SceneLoadTime(game, "Fail-Island") - pressed, 3.5, 2.5 * kFrame);
        EXPECT_FALSE(game.SawEvent("StageFail"));
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        ASSERT_EQ(Do(game, "until LevelFail 10"), "");
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{30001});
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        game.StepSeconds(2);
        ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
        game.Step(3);
        EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level31", "Fail-Island", "Level31"}));
        EXPECT_TRUE(story::IsOn("CharSetBoat"));
    }
}
