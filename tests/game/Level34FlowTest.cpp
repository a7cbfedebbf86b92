#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

namespace {
constexpr int kPlace = 32;
}

// Every path: threatening the tribe fails at once (5 s, no stage passed, so no rewind offered);
// the journey and either convincing answer free them, with that answer's reply; on the path out
// a lie ends the level 3.95 s after the press, the truth gets her shot and fails stage 3.
TEST(Level34FlowTest, EachAnswerEndsOrFailsWithItsStages) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* reply;  // the chief's first answer to the convincing line; "" when not reached
        bool ends;
        std::vector<int> passed;
        int failCode;  // 0 when it does not fail
    };
    const std::vector<Case> cases = {
        {"threaten", {"choose Level34.chat1 1"}, "", false, {}, 32001},
        {"journey, malls, lie", {"choose Level34.chat1 2", "choose Level34.chat2 1", "choose Level34.chat3 2"},
         "Really? Malls sound wonderful!", true, {32001, 32002, 32003}, 0},
        {"journey, charm, lie", {"choose Level34.chat1 2", "choose Level34.chat2 2", "choose Level34.chat3 2"},
         "He is not that charming... but fine.", true, {32001, 32002, 32003}, 0},
        {"journey, malls, truth", {"choose Level34.chat1 2", "choose Level34.chat2 1", "choose Level34.chat3 1"},
         "Really? Malls sound wonderful!", false, {32001, 32002}, 32003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        ASSERT_TRUE(Open(game, "Level34", kPlace));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            ASSERT_EQ(Do(game, c.steps[i]), "");
            if (i == 1) {
                game.StepSeconds(1.1);
                EXPECT_EQ(ShownText("IndianBubble/main"), c.reply);
            }
        }
        const double pressed = engine::Time::timeExact;
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 15" : "until LevelFail 30"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        if (c.ends) {
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 3.95, 2.5 * kFrame);
            EXPECT_FALSE(game.SawEvent("LevelFail"));
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
            EXPECT_TRUE(IsOn("P3Cam2"));
        } else {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{c.failCode});
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
        }
        if (c.failCode == 32001) {
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 5.0, 2.5 * kFrame);
        }
        if (c.failCode == 32003) {
            EXPECT_TRUE(IsOn("Heroine/RightShoulder/BlowGun"));
            EXPECT_FALSE(IsOn("Heroine/RightShoulder/BlowGun/Feather"));
            EXPECT_TRUE(IsOn("ShootCam"));
        }
        if (!c.ends) {
            game.StepSeconds(2);
            EXPECT_EQ(IsOn("SuccessScreen/FailScreen/Rewind"), c.failCode == 32003);
        }
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level34"});
    }
}

// The rewind starts at the path out with stages 1 and 2 marked and no stage begin reported; the
// chief's question box opens once he arrives, and the lie passes stage 3.
TEST(Level34FlowTest, TheRewindResumesOnThePathOut) {
    sim::Sim game;
    GameLoop::Rewind = true;
    ASSERT_TRUE(Open(game, "Level34", kPlace));
    game.StepSeconds(0.5);
    EXPECT_TRUE(IsOn("StageIndicator/Stages/Stage1/Done"));
    EXPECT_TRUE(IsOn("StageIndicator/Stages/Stage2/Done"));
    EXPECT_FALSE(IsOn("StageIndicator/Stages/Stage3/Done"));
    EXPECT_TRUE(IsOn("P3Cam2"));
    EXPECT_TRUE(IsOn("Tribesman"));
    EXPECT_TRUE(StaysShut(game, "Level34.chat1", 3));
    ASSERT_EQ(Do(game, "ready Level34.chat3 30"), "");
    // The lines put in by the level hold, though the bubbles show for the first time here.
    EXPECT_EQ(ShownText("IndianBubble/main"), "Wait! Why were you on our island?");
    ASSERT_EQ(Do(game, "choose Level34.chat3 2"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(ShownText("MiaBubble/main"), "So naive!");
    EXPECT_FALSE(game.SawEvent("StageBegin"));
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{32003});
}
