#include <gtest/gtest.h>

#include "game/levels/series2/Level43.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 40;
constexpr int kStage1 = kPlace * 1000 + 1;
}  // namespace

// The opening: Mia's line, then her friend's and the box, with texts from the "lv44_" keys.
TEST(Level43FlowTest, TheOpeningLeadsToTheChoice) {
    sim::Sim game;
    Launch(game, kPlace, "Level43");
    game.StepSeconds(1);
    EXPECT_EQ(ShownText("MiaChatBubble/main"), "Did you see the new boy? He just moved here.");
    ASSERT_EQ(Do(game, "ready Level43.chat1 10"), "");
    EXPECT_EQ(ShownText("OtherGirlBubble/main"), "That's Frank. Everyone says he's weird... but cute.");
    EXPECT_FALSE(IsOn("IntroCam"));
}

// Meeting Frank reports the stage's begin a second time when she reaches him, and fails 7 s
// later without a rewind offer; waiting passes the stage at the press and loads the next level
// 8.75 s later (3 s, 2 s, 0.25 s, the 3 s fade delay and the fade).
TEST(Level43FlowTest, EachChoiceEndsAsItShould) {
    {
        SCOPED_TRACE("go meet him");
        sim::Sim game;
        Launch(game, kPlace, "Level43");
        ASSERT_EQ(Do(game, "choose Level43.chat1 1"), "");
        ASSERT_EQ(Do(game, "until LevelFail 30"), "");
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{kStage1, kStage1}));
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{kStage1});
        EXPECT_TRUE(Codes(game, "StageSuccess").empty());
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - *LastEventTime(game, "StageBegin"), 7.0, 3 * kFrame);
        EXPECT_EQ(ShownText("FrankBubble/main"), "Leave me alone. I don't need friends.");
        game.StepSeconds(3);
        EXPECT_FALSE(IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"));
    }
    {
        SCOPED_TRACE("wait for the class");
        sim::Sim game;
        Launch(game, kPlace, "Level43");
        ASSERT_EQ(Do(game, "choose Level43.chat1 2"), "");
        const double pressed = Now();
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{kStage1});
        EXPECT_TRUE(StaysShut(game, "Level43.chat1", 0.5));
        ASSERT_EQ(Do(game, "until LevelEnd 15"), "");
        EXPECT_NEAR(Now() - pressed, 8.75, 3 * kFrame);
        EXPECT_FALSE(IsOn("Frank"));
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level43", "Level44"}));
    }
}
