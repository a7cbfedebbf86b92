#include <gtest/gtest.h>

#include "game/levels/series2/Level44.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 41;
int Code(int stage) { return kPlace * 1000 + stage; }

bool AdOf(const sim::Sim& game, const std::string& op, const std::string& placement) {
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["op"] == op && line["placement"] == placement) return true;
    return false;
}

const std::vector<std::string> kToTheOffer = {"choose Level44.chat1 1", "choose Level44.chat2 1",
                                              "choose Level44.chat3 2"};
}  // namespace

// Every way through the class: the stages passed and begun, the failures' stages, and the two
// endings of Frank's offer.
TEST(Level44FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        std::vector<int> begun;
        bool ends;
        double afterLast;
    };
    const Case cases[] = {
        {"frank, hi, sperm cells, nothing",
         {"choose Level44.chat1 1", "choose Level44.chat2 1", "choose Level44.chat3 2", "choose Level44.chat4 2"},
         {Code(1), Code(2), Code(3), Code(4)}, {Code(1), Code(2), Code(4)}, true, 5.5},
        {"frank, ask to sit, egg cells",
         {"choose Level44.chat1 1", "choose Level44.chat2 2", "choose Level44.chat3 1"},
         {Code(1), Code(2)}, {Code(1), Code(2)}, false, 4.0},
        // The curtain's half second, then 1 + 0.5 + 2 + 2 + 0.5 + 1.5 s.
        {"genius", {"choose Level44.chat1 2"}, {Code(1)}, {Code(1)}, false, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level44");
        ASSERT_EQ(DoAll(game, c.choices), "");
        const double last = Now();
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 20" : "until LevelFail 20"), "");
        EXPECT_NEAR(Now() - last, c.afterLast, 3 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        EXPECT_EQ(Codes(game, "StageBegin"), c.begun);
        if (!c.ends) {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(static_cast<int>(c.passed.size()) + 1)});
        }
        // The success screen leads on; the level loads nothing itself.
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level44"});
    }
}

// The dinner answer is rewarded: a completed ad leads to the dinner ending; a failed one leaves
// the box open and changes nothing; in review mode no ad is shown.
TEST(Level44FlowTest, TheDinnerAnswerIsARewardedChoice) {
    {
        SCOPED_TRACE("ad completes");
        sim::Sim game;
        Launch(game, kPlace, "Level44");
        ASSERT_EQ(DoAll(game, kToTheOffer), "");
        ASSERT_EQ(DoAll(game, {"choose Level44.chat4 1", "until LevelEnd 30"}), "");
        EXPECT_TRUE(AdOf(game, "completed", "takeMeToDinner"));
        EXPECT_EQ(ShownText("FrankBubble/main"), "Dinner it is. I'll pick you up at eight.");
        EXPECT_EQ(Codes(game, "StageSuccess").size(), 4u);
    }
    {
        SCOPED_TRACE("ad fails");
        sim::Sim game;
        Launch(game, kPlace, "Level44");
        ASSERT_EQ(DoAll(game, kToTheOffer), "");
        ASSERT_EQ(DoAll(game, {"ad fail", "choose Level44.chat4 1", "wait 8"}), "");
        EXPECT_TRUE(AdOf(game, "request", "takeMeToDinner"));
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        EXPECT_EQ(Codes(game, "StageSuccess").size(), 3u);
        ASSERT_EQ(DoAll(game, {"ad complete", "choose Level44.chat4 2", "until LevelEnd 10"}), "");
        EXPECT_EQ(ShownText("FrankBubble/main"), "Okay... but I'll be around if you change your mind.");
    }
    {
        SCOPED_TRACE("review mode");
        sim::Sim game;
        Launch(game, kPlace, "Level44");
        ASSERT_EQ(DoAll(game, kToTheOffer), "");
        RemoteConfig::ReviewMode = true;  // after the remote settings have come in
        ASSERT_EQ(Do(game, "choose Level44.chat4 1"), "");
        const double pressed = Now();
        ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
        EXPECT_NEAR(Now() - pressed, 5.5, 3 * kFrame);
        EXPECT_FALSE(AdOf(game, "request", "takeMeToDinner"));
    }
}

// The paid rewind after a failure that passed a stage replays the class from the start: no mark
// lit, the seat choice again, and stage 1 begun anew.
TEST(Level44FlowTest, APaidRewindReplaysFromTheStart) {
    for (const char* wrong : {"choose Level44.chat1 2", "choose Level44.chat3 1"}) {
        SCOPED_TRACE(wrong);
        sim::Sim game;
        Launch(game, kPlace, "Level44");
        std::vector<std::string> steps;
        if (std::string(wrong).find("chat3") != std::string::npos)
            steps = {"choose Level44.chat1 1", "choose Level44.chat2 1"};
        steps.push_back(wrong);
        steps.push_back("until LevelFail 20");
        ASSERT_EQ(DoAll(game, steps), "");
        ASSERT_EQ(PaidRewind(game), "");
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level44", "Level44"}));
        EXPECT_EQ(LitMarks(), 0);
        EXPECT_EQ(Codes(game, "StageBegin").back(), Code(1));
        const size_t passed = Codes(game, "StageSuccess").size();
        ASSERT_EQ(Do(game, "choose Level44.chat1 1"), "");
        EXPECT_EQ(Codes(game, "StageSuccess").size(), passed + 1);
        EXPECT_EQ(Codes(game, "StageSuccess").back(), Code(1));
    }
}
