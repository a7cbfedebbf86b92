#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/characters/Human.h"
#include "game/levels/series1/Level8.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {
std::vector<std::string> AdOps(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["type"] == "rewarded") out.push_back(line["op"].get<std::string>() + " " + line["placement"].get<std::string>());
    return out;
}

void MeetOnTheStairs(sim::Sim& game) { ASSERT_EQ(Do(game, "ready Level8.chat1 15"), ""); }
}  // namespace

// Saying hi pays out through the "say_hi" ad (or at once in review mode, without one): the stage
// passes at the reward, hearts play 1.75 s later and the level ends 3.75 s after it, with the
// success screen leading to level 9.
TEST(Level8FlowTest, SayingHiIsARewardedChoiceThatEndsTheLevel) {
    for (bool review : {false, true}) {
        SCOPED_TRACE(review ? "review mode" : "ad");
        sim::Sim game;
        Launch(game, 8);
        MeetOnTheStairs(game);
        RemoteConfig::ReviewMode = review;  // after the remote settings have arrived
        ASSERT_EQ(Do(game, "ad complete"), "");
        ASSERT_EQ(Do(game, "choose Level8.chat1 1"), "");
        ASSERT_EQ(Do(game, "until StageSuccess 10"), "");
        const double rewarded = Now();
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{8001});
        if (review) EXPECT_TRUE(AdOps(game).empty());
        else EXPECT_EQ(AdOps(game).front(), "request say_hi");
        EXPECT_TRUE(StaysShut(game, "Level8.chat1", 1.9));
        EXPECT_TRUE(At("Hearts")->GetComponent<engine::ParticleSystem>()->isPlaying());
        EXPECT_TRUE(IsOn("GuyCam"));
        ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - rewarded, 3.75, 2 * kFrame);
        EXPECT_FALSE(IsOn("GuyCam"));
        game.StepSeconds(3);
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
        EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
        ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
        game.Step(3);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level8", "Level9"}));
    }
}

// A failed ad changes nothing: the box stays up, the stage open; doing nothing still works.
TEST(Level8FlowTest, AFailedAdLeavesTheChoiceOpen) {
    sim::Sim game;
    Launch(game, 8);
    MeetOnTheStairs(game);
    ASSERT_EQ(Do(game, "ad fail"), "");
    ASSERT_EQ(Do(game, "choose Level8.chat1 1"), "");
    game.StepSeconds(5);
    EXPECT_EQ(AdOps(game).front(), "request say_hi");
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    ASSERT_EQ(Do(game, "ready Level8.chat1 1"), "");
    ASSERT_EQ(Do(game, "choose Level8.chat1 2"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{8001});
}

// Doing nothing passes the stage too: his sad line shows 0.5 s after the press, he cries (when
// he is set) and the level ends 3 s after the press.
TEST(Level8FlowTest, DoingNothingLeavesHimInTearsAndEndsTheLevel) {
    for (bool withBoy : {true, false}) {
        SCOPED_TRACE(withBoy ? "boy set" : "no boy");
        sim::Sim game;
        Launch(game, 8);
        MeetOnTheStairs(game);
        if (!withBoy) Find<Level8>()->boyHuman = nullptr;
        ASSERT_EQ(Do(game, "choose Level8.chat1 2"), "");
        const double pressed = Now();
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{8001});
        EXPECT_TRUE(StaysShut(game, "Level8.chat1", 0.7));
        EXPECT_TRUE(IsOn("BoyBubble/alternative"));
        EXPECT_EQ(ShownText("BoyBubble/alternative"), "She didn't even look at me...");
        EXPECT_EQ(At("Boy")->GetComponent<Human>()->isCrying, withBoy);
        ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - pressed, 3.0, 2 * kFrame);
        EXPECT_TRUE(AdOps(game).empty());
    }
}
