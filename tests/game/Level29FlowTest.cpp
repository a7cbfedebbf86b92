#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/levels/series2/Level29.h"
#include "game/shell/GameLoop.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 28;
}

// Taking the keys: the father hurries off, she walks to the shelf, says her found line 2.75 s after
// arriving and passes the stage, and the level ends 2.5 s later. Asking: he refuses, walks to the
// shelf, says his hiding line a frame after 0.25 s there, and the level fails 3.5 s later with no
// stage passed. A retry (even with the retry flag) plays the opening again.
TEST(Level29FlowTest, TakingTheKeysWinsAndAskingForThemLoses) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        story::Open(game, "Level29", kPlace);
        EXPECT_FALSE(story::IsOn("Father"));
        ASSERT_EQ(Do(game, "choose Level29.chat1 " + std::to_string(option)), "");
        const double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 0.5 + 2 + 1.5 + 0.25, 4 * kFrame);
        EXPECT_TRUE(story::IsOn("Father"));
        EXPECT_TRUE(story::IsOn("TalkCam"));
        EXPECT_TRUE(story::StaysShut(game, "Level29.chat1", 0.3));
        if (option == 1) {
            ASSERT_EQ(Do(game, "until StageSuccess 20"), "");
            EXPECT_GT(*game.FirstEventTime("StageSuccess") - pressed, 1 + 1.5 + 2.5 + 2 + 1.25 + 2.75);
            EXPECT_TRUE(story::IsOn("FoundKeyCam"));
            game.StepSeconds(0.8);
            EXPECT_EQ(story::ShownText("GirlBubble/main"), "Got them! Let's go!");
            EXPECT_TRUE(story::IsOn("GirlBubble"));
            ASSERT_EQ(Do(game, "until LevelEnd 3"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - *game.FirstEventTime("StageSuccess"), 2.5, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{28001});
            EXPECT_FALSE(game.SawEvent("StageFail"));
            continue;
        }
        auto hidden = game.RunUntil(
            [&] {
                return story::IsOn("FatherBubble") &&
                       story::ShownText("FatherBubble/main") == "I'll keep these somewhere safe.";
            },
            20);
        ASSERT_TRUE(hidden.done());
        const double shown = engine::Time::timeExact;
        ASSERT_EQ(Do(game, "until LevelFail 5"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - shown, 3.5, 2.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{28001});
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        game.StepSeconds(2);
        EXPECT_FALSE(story::IsOn("SuccessScreen/FailScreen/Rewind"));
        GameLoop::Rewind = true;  // as a paid retry would leave it
        ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
        game.Step(3);
        EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level29", "Level29"}));
        EXPECT_FALSE(story::IsOn("Father"));
        ASSERT_EQ(Do(game, "ready Level29.chat1 5"), "");
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{28001, 28001}));
    }
}
