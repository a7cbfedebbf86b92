#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

namespace {
constexpr int kPlace = 34;

struct Answer {
    const char* reply;
    const char* reaction;  // the tribesman's animator bool it sets, "" for none
};
// The two answers of each of the three questions.
const Answer kAnswers[3][2] = {
    {{"You said it is good... I will never see it!", "Cry"}, {"Just like I imagine? Then it must be wonderful.", ""}},
    {{"I have no idea what a farm is.", ""}, {"I have no idea what a gun is.", ""}},
    {{"You ignored me!", "Yell"}, {"Okay... you don't believe me.", "Cry"}},
};
}  // namespace

// All eight answer paths: each answer gets its reply and reaction, and every path reaches the
// same ending: one stage success as it starts, the level's end 14 s plus the fade later, and
// the end camera's look-at cleared a second after that.
TEST(Level36FlowTest, EveryAnswerPathReachesTheSameEnding) {
    for (int path = 0; path < 8; ++path) {
        const int picks[3] = {path & 1, (path >> 1) & 1, (path >> 2) & 1};
        SCOPED_TRACE(path);
        sim::Sim game;
        ASSERT_TRUE(Open(game, "Level36", kPlace));
        engine::Animator* tribesman = At("Tribesman")->GetComponent<engine::Animator>();
        for (int q = 0; q < 3; ++q) {
            const Answer& a = kAnswers[q][picks[q]];
            ASSERT_EQ(Do(game, "choose Level36.chat" + std::to_string(q + 1) + " " + std::to_string(picks[q] + 1)), "");
            for (const char* flag : {"Cry", "Yell"})
                EXPECT_EQ(tribesman->GetBool(flag), std::string(a.reaction) == flag) << "question " << q + 1 << " " << flag;
            game.StepSeconds(0.3);
            EXPECT_EQ(ShownText("IndianBubble/main"), a.reply);
            EXPECT_FALSE(game.SawEvent("StageSuccess") && q < 2);
        }
        ASSERT_EQ(Do(game, "until LevelEnd 30"), "");
        ASSERT_EQ(Codes(game, "StageSuccess"), std::vector<int>{34001});
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - *game.FirstEventTime("StageSuccess"), 14.5, 2.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{34001});
        EXPECT_TRUE(IsOn("ArriveCharSet"));
        EXPECT_FALSE(IsOn("Boat/Rower"));
        EXPECT_EQ(ShownText("IndianBubble/main"), "Thank you for the ride, friends!");
        auto* rig = At("EndCam")->GetComponent<engine::CameraRig>();
        EXPECT_TRUE(rig->lookAt);
        game.StepSeconds(1.1);
        EXPECT_FALSE(rig->lookAt);
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        EXPECT_EQ(GameLoop::Level(), kPlace + 1);
    }
}
