#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

namespace {

// Level 25 at place 23, inside the tent with the first question box ready.
void Inside(sim::Sim& game) {
    Launch(game, "Level25", 23);
    ASSERT_EQ(Do(game, "choose Level25.chat1 2"), "");
    ASSERT_EQ(Do(game, "ready Level25.chatAsk1 30"), "");
}

std::vector<int> CodesFrom(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

size_t RewardedRequests(const sim::Sim& game) {
    size_t n = 0;
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["op"] == "request" && line["type"] == "rewarded" && line["placement"] == "best_day") ++n;
    return n;
}

}  // namespace

// Walking on: the car hits them when its move ends (0.4 s delay, 1.5 s drive) and the level
// fails 2.5 s later, in stage 0, with no rewind.
TEST(Level25FlowTest, IgnoringTheTellerEndsUnderTheCar) {
    sim::Sim game;
    Launch(game, "Level25", 23);
    ASSERT_EQ(Do(game, "choose Level25.chat1 1"), "");
    const double pressed = Now();
    ASSERT_TRUE(WaitOn(game, "CrashCam", 5));
    EXPECT_NEAR(Now() - pressed, 1.9, 1.5 * kFrame);
    ASSERT_EQ(Do(game, "until LevelFail 10"), "");
    EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 4.4, 2.5 * kFrame);
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{23001});
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    ASSERT_TRUE(WaitOn(game, "SuccessScreen/FailScreen/Restart", 10));
    EXPECT_FALSE(IsOn("SuccessScreen/FailScreen/Rewind"));
}

// Every way through the questions ends the level; the stages closed depend on the way (a vision
// picked from the first follow-up box is offered once more, so that way closes five).
TEST(Level25FlowTest, EachWayThroughTheQuestionsEndsTheLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;  // after the first question box is ready
        int stagesClosed;
        bool vision;
    };
    const std::vector<Case> cases = {
        {"both questions, then no", {"chatAsk1 1", "chatAsk2a 1", "chatAsk3 2"}, 4, false},
        {"one question, no, no again", {"chatAsk1 1", "chatAsk2a 3", "chatAsk4 2"}, 4, false},
        {"one question, the vision, offered again, no", {"chatAsk1 2", "chatAsk2b 2", "chatAsk4 2"}, 5, true},
        {"both questions, the vision", {"chatAsk1 1", "chatAsk2a 1", "chatAsk3 1"}, 4, true},
        {"one question, no, then the vision", {"chatAsk1 1", "chatAsk2a 3", "chatAsk4 1"}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Inside(game);
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{23001});
        for (const std::string& choice : c.choices) ASSERT_EQ(Do(game, "choose Level25." + choice), "") << choice;
        ASSERT_EQ(Do(game, "until LevelEnd 40"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), CodesFrom(23001, 23000 + c.stagesClosed));
        // The vision closes the stage it was offered in without beginning another, so after a vision
        // from the first follow-up box the second offer closes a stage that never began.
        std::vector<int> begun = CodesFrom(23001, 23000 + c.stagesClosed);
        if (c.stagesClosed == 5) begun.erase(begun.begin() + 3);
        EXPECT_EQ(Codes(game, "StageBegin"), begun);
        EXPECT_EQ(RewardedRequests(game), c.vision ? 1u : 0u);
        EXPECT_EQ(IsOn("Future"), c.vision);
        EXPECT_TRUE(IsOn("LeaveCam"));
        EXPECT_FALSE(game.SawEvent("StageFail"));
        EXPECT_EQ(GameLoop::Level(), 24);
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
    }
}

// The teller's answers are the level's own texts, put in her bubble's alternative line.
TEST(Level25FlowTest, TheTellerAnswersWithTheLevelsTexts) {
    sim::Sim game;
    Inside(game);
    ASSERT_EQ(Do(game, "choose Level25.chatAsk1 1"), "");
    game.StepSeconds(1);
    EXPECT_TRUE(IsOn("FortuneTellerGirlBubble/alternative"));
    EXPECT_EQ(At("FortuneTellerGirlBubble/alternative")->GetComponent<engine::Text>()->text,
              "Someone from your past... closer than you think.");

    // A no after one question: the teller offers the vision once, with her own line.
    ASSERT_EQ(Do(game, "choose Level25.chatAsk2a 3"), "");
    ASSERT_EQ(Do(game, "ready Level25.chatAsk4 5"), "");
    EXPECT_TRUE(IsOn("FortuneTellerGirlBubble/alternative"));
    EXPECT_EQ(At("FortuneTellerGirlBubble/alternative")->GetComponent<engine::Text>()->text,
              "Are you sure? I can show you your best day...");
}

// The vision is rewarded: a failed ad leaves the box open and closes no stage; review mode
// grants it without an ad. The success screen of this last level of the series opens place 24.
TEST(Level25FlowTest, TheVisionNeedsTheAdAndTheSuccessScreenLeadsOn) {
    {
        sim::Sim game;
        Inside(game);
        ASSERT_EQ(Do(game, "choose Level25.chatAsk1 1"), "");
        ASSERT_EQ(Do(game, "choose Level25.chatAsk2a 1"), "");
        ASSERT_EQ(Do(game, "ad fail"), "");
        ASSERT_EQ(Do(game, "choose Level25.chatAsk3 1"), "");
        game.StepSeconds(2);
        EXPECT_EQ(RewardedRequests(game), 1u);
        EXPECT_EQ(Codes(game, "StageSuccess"), CodesFrom(23001, 23003));
        EXPECT_FALSE(IsOn("Future"));
        ASSERT_EQ(Do(game, "choose Level25.chatAsk3 2"), "");
        ASSERT_EQ(Do(game, "until LevelEnd 20"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), CodesFrom(23001, 23004));

        ASSERT_EQ(PressNext(game), "");
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level25", "Level26"}));
    }
    {
        sim::Sim game;
        Inside(game);
        RemoteConfig::ReviewMode = true;
        ASSERT_EQ(Do(game, "choose Level25.chatAsk1 1"), "");
        ASSERT_EQ(Do(game, "choose Level25.chatAsk2a 2"), "");
        ASSERT_EQ(Do(game, "ready Level25.chatAsk4 20"), "");
        EXPECT_EQ(RewardedRequests(game), 0u);
        EXPECT_TRUE(IsOn("Future"));
    }
}
