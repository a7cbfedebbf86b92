#include <gtest/gtest.h>

#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

bool TextShown(const std::string& path) {
    engine::Object* o = flow::At(path);
    return o && o->activeSelf();
}

}  // namespace

// The lines follow level 16's pick (nothing stored is the clone story). Kissing him fails in
// stage 0, 6 s after the press, with no rewind offered; finding him a girlfriend passes 2.5 s
// after the press and loads the next level 7.75 s after it, without the success screen.
TEST(Level17FlowTest, EachChoiceEndsAsItShouldInEitherStory) {
    struct Case {
        const char* name;
        const char* pick;  // stored "IsTimeMachineSelected", or nullptr
        int option;        // 1 kiss him, 2 find him a girlfriend
        bool cloneStory;
        std::vector<std::string> flow;
        double endAfter;
    };
    const Case cases[] = {
        {"nothing stored, kiss", nullptr, 1, true, {"StageBegin 17001", "StageFail 17001", "LevelFail"}, 6.0},
        {"clone, girlfriend", "0", 2, true, {"StageBegin 17001", "StageSuccess 17001", "LevelEnd"}, 7.75},
        {"time machine, kiss", "1", 1, false, {"StageBegin 17001", "StageFail 17001", "LevelFail"}, 6.0},
        {"time machine, girlfriend", "1", 2, false, {"StageBegin 17001", "StageSuccess 17001", "LevelEnd"}, 7.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        if (c.pick) game.SetPref("IsTimeMachineSelected", c.pick);
        flow::Launch(game, 17);
        const double pressed = flow::Press(game, "Level17", "chat1", c.option);
        EXPECT_EQ(TextShown("GeniusBubble/alternative"), c.cloneStory);
        EXPECT_EQ(TextShown("GeniusBubble/main"), !c.cloneStory);
        EXPECT_EQ(flow::IsOn("BaseText2"), c.cloneStory);
        EXPECT_EQ(flow::IsOn("BaseText1"), !c.cloneStory);
        const bool success = c.option == 2;
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 12" : "until LevelFail 12"), "");
        EXPECT_EQ(flow::Flow(game), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        const double ended = *game.FirstEventTime(success ? "LevelEnd" : "LevelFail");
        EXPECT_NEAR(ended - pressed, c.endAfter, 1.5 * kFrame);
        if (success) {
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 2.5, 1.5 * kFrame);
            EXPECT_TRUE(flow::IsOn("KissParticle"));
            EXPECT_TRUE(TextShown("MaGirlBubble/secondAlternative"));
            game.Step(3);
            EXPECT_EQ(flow::SceneLoads(game).back(), "Level18");
            EXPECT_FALSE(game.SawEvent("SuccessUIShow"));
        } else {
            EXPECT_TRUE(flow::IsOn("Bullies"));
            game.StepSeconds(3);
            EXPECT_TRUE(flow::IsOn("SuccessScreen/FailScreen"));
            EXPECT_FALSE(flow::IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"));
        }
    }
}
