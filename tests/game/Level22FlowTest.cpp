#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/StageUI.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

namespace {

// Level 22 at place 20, played up to the coffee talk's box.
void ToCoffeeTalk(sim::Sim& game) {
    Launch(game, "Level22", 20);
    ASSERT_EQ(Do(game, "choose Level22.chat1 2"), "");
    ASSERT_EQ(Do(game, "ready Level22.chat2 30"), "");
}

std::vector<std::string> RewardedRequests(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["op"] == "request" && line["type"] == "rewarded") out.push_back(line["placement"].get<std::string>());
    return out;
}

}  // namespace

// Leaving before he comes fails stage 0 when he has cried, and no rewind is offered.
TEST(Level22FlowTest, LeavingFailsTheFirstStageWithoutARewind) {
    sim::Sim game;
    Launch(game, "Level22", 20);
    ASSERT_EQ(Do(game, "choose Level22.chat1 1"), "");
    EXPECT_TRUE(IsOn("LeaveCam"));
    ASSERT_EQ(Do(game, "until LevelFail 30"), "");
    EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{20001});
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{20001});
    EXPECT_NEAR(*game.FirstEventTime("LevelFail"), *game.FirstEventTime("StageFail"), kFrame / 2);
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_EQ(At("MaBoyBubble/alternative")->GetComponent<engine::Text>()->text,
              "Where is she? Did she leave without me?");
    ASSERT_TRUE(WaitOn(game, "SuccessScreen/FailScreen/Restart", 10));
    EXPECT_FALSE(IsOn("SuccessScreen/FailScreen/Rewind"));
}

// Every way through the coffee talk and the waiter: either answer passes stage 1 and brings the
// waiter; washing the dishes ends the level, running away fails stage 2 (the level fail 1.5 s
// after the police stops her).
TEST(Level22FlowTest, EachWayThroughTheCafeEndsAsItShould) {
    struct Case {
        int talk;  // 1 freak out (rewarded), 2 gently say no
        int bill;  // 1 wash the dishes, 2 run away
    };
    for (const Case& c : {Case{1, 1}, Case{1, 2}, Case{2, 1}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.talk) + " " + std::to_string(c.bill));
        sim::Sim game;
        ToCoffeeTalk(game);
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{20001});
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{20001, 20002}));
        EXPECT_TRUE(IsOn("CoffeeTalkCam2"));
        EXPECT_FALSE(IsOn("Flower"));

        ASSERT_EQ(Do(game, "choose Level22.chat2 " + std::to_string(c.talk)), "");
        const std::vector<std::string> asked = c.talk == 1 ? std::vector<std::string>{"freak_out"} : std::vector<std::string>{};
        EXPECT_EQ(RewardedRequests(game), asked);
        ASSERT_EQ(Do(game, "ready Level22.chat3 30"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{20001, 20002}));
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{20001, 20002, 20003}));
        EXPECT_TRUE(IsOn("Waiter"));

        ASSERT_EQ(Do(game, "choose Level22.chat3 " + std::to_string(c.bill)), "");
        if (c.bill == 1) {
            ASSERT_EQ(Do(game, "until LevelEnd 30"), "");
            EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{20001, 20002, 20003}));
            EXPECT_TRUE(IsOn("WashCam"));
            EXPECT_FALSE(game.SawEvent("StageFail"));
            EXPECT_EQ(GameLoop::Level(), 21);
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 30"), "");
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{20003});
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - *game.FirstEventTime("StageFail"), 1.5, 1.5 * kFrame);
            EXPECT_TRUE(IsOn("Police"));
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
        }
    }
}

// The freak-out is rewarded: a failed ad leaves the box open and nothing happens; in review
// mode it plays without an ad.
TEST(Level22FlowTest, TheFreakOutNeedsTheAdUnlessInReviewMode) {
    {
        sim::Sim game;
        ToCoffeeTalk(game);
        ASSERT_EQ(Do(game, "ad fail"), "");
        ASSERT_EQ(Do(game, "choose Level22.chat2 1"), "");
        game.StepSeconds(3);
        EXPECT_EQ(RewardedRequests(game), std::vector<std::string>{"freak_out"});
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{20001});
        EXPECT_EQ(Do(game, "ready Level22.chat2 1"), "");
        ASSERT_EQ(Do(game, "choose Level22.chat2 2"), "");
        ASSERT_EQ(Do(game, "ready Level22.chat3 30"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{20001, 20002}));
    }
    {
        sim::Sim game;
        ToCoffeeTalk(game);
        RemoteConfig::ReviewMode = true;
        ASSERT_EQ(Do(game, "choose Level22.chat2 1"), "");
        ASSERT_EQ(Do(game, "ready Level22.chat3 30"), "");
        EXPECT_TRUE(RewardedRequests(game).empty());
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{20001, 20002}));
    }
}

// After the escape the rewind opens straight at the waiter: the stage begin of stage 2 comes
// with the reload (code 20003), the row shows two stages passed, and washing the dishes ends
// the level.
TEST(Level22FlowTest, TheRewindAfterTheEscapeStartsAtTheWaiter) {
    sim::Sim game;
    ToCoffeeTalk(game);
    ASSERT_EQ(Do(game, "choose Level22.chat2 2"), "");
    ASSERT_EQ(Do(game, "choose Level22.chat3 2"), "");
    ASSERT_EQ(Do(game, "until LevelFail 30"), "");
    const size_t beginsBefore = game.Events("StageBegin").size();
    ASSERT_EQ(Rewind(game), "");
    ASSERT_EQ(SceneLoads(game), (std::vector<std::string>{"Level22", "Level22"}));
    const double reloaded = game.TraceOfKind("scene").back()["t"].get<double>();
    auto begins = Codes(game, "StageBegin");
    ASSERT_EQ(begins.size(), beginsBefore + 1);
    EXPECT_EQ(begins.back(), 20003);
    EXPECT_NEAR(game.Events("StageBegin").back()["t"].get<double>(), reloaded, 1.5 * kFrame);
    EXPECT_TRUE(IsOn("Waiter"));
    EXPECT_TRUE(IsOn("StageIndicator/Stages/Stage2/Done"));
    EXPECT_FALSE(IsOn("StageIndicator/Stages/Stage3/Done"));

    ASSERT_EQ(Do(game, "choose Level22.chat3 1"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 30"), "");
    EXPECT_EQ(Codes(game, "StageSuccess").back(), 20003);
    EXPECT_EQ(GameLoop::Level(), 21);
}

// A rewind at a stage the level has no entry for plays the level from its opening instead of
// leaving it without a box.
TEST(Level22FlowTest, ARewindWithoutAnEntryPlaysFromTheOpening) {
    sim::Sim game;
    game.SetPref("CurrentLevel", "20");
    GameLoop::Rewind = true;
    StageUI::CurrentStage = 3;  // the fourth stage failed
    ASSERT_TRUE(game.LoadSceneNow("Level22"));
    ASSERT_EQ(Do(game, "ready Level22.chat1 30"), "");
    EXPECT_FALSE(*GameLoop::Rewind);
    ASSERT_FALSE(Codes(game, "StageBegin").empty());
    EXPECT_EQ(Codes(game, "StageBegin").back(), 20001);
}
