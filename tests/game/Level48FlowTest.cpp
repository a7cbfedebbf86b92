#include <gtest/gtest.h>

#include "game/levels/series2/Level48.h"
#include "game/ui/StageUI.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 44;
int Code(int stage) { return kPlace * 1000 + stage; }
}  // namespace

// The three choices: both refusals make Frank cry and leave before the failure; agreeing to both
// ends the level. Stage ends come inside the routines and only stage 1's begin is reported.
TEST(Level48FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        bool ends;
        double afterLast;
        const char* frankLine;
    };
    const Case cases[] = {
        {"no talk", {"choose Level48.chat1 1"}, {}, false, 6.0, "I only wanted to explain..."},
        {"talk, murderer, I'll come",
         {"choose Level48.chat1 2", "choose Level48.chat2 1", "choose Level48.chat3 2"},
         {Code(1), Code(2), Code(3)}, true, 4.0, "Thank you, Mia. I'll wait for you at eight."},
        {"talk, like what, can't come",
         {"choose Level48.chat1 2", "choose Level48.chat2 2", "choose Level48.chat3 1"},
         {Code(1), Code(2)}, false, 3.5, "I see. You'll never trust me..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level48");
        ASSERT_EQ(DoAll(game, c.choices), "");
        const double last = Now();
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 20" : "until LevelFail 20"), "");
        EXPECT_EQ(ShownText("FrankBubble/main"), c.frankLine);
        EXPECT_NEAR(Now() - last, c.afterLast, 3 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{Code(1)});
        if (!c.ends) {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(static_cast<int>(c.passed.size()) + 1)});
            EXPECT_TRUE(game.Events("StageFail").front()["t"].get<double>() > last + 2.5);
        }
        EXPECT_TRUE(StaysShut(game, "Level48.chat1", 0.3));
    }
}

// "You murderer" takes 2.5 s longer than "like what" before the same yell (and stage 2's end).
TEST(Level48FlowTest, TheAccusationTakesLongerThanTheQuestion) {
    double took[2] = {0, 0};
    for (int option : {1, 2}) {
        sim::Sim game;
        Launch(game, kPlace, "Level48");
        ASSERT_EQ(DoAll(game, {"choose Level48.chat1 2", "choose Level48.chat2 " + std::to_string(option)}), "");
        const double pressed = Now();
        ASSERT_TRUE(game.RunUntil([&] { return Codes(game, "StageSuccess").size() == 2; }, 10.0).done());
        took[option - 1] = Now() - pressed;
        ASSERT_EQ(Do(game, "ready Level48.chat3 10"), "");
    }
    EXPECT_NEAR(took[0], 6.0, 2 * kFrame);
    EXPECT_NEAR(took[1], 3.5, 2 * kFrame);
}

// A failure after two passed stages offers the paid rewind, which replays from the start.
TEST(Level48FlowTest, APaidRewindReplaysFromTheStart) {
    sim::Sim game;
    Launch(game, kPlace, "Level48");
    ASSERT_EQ(DoAll(game, {"choose Level48.chat1 2", "choose Level48.chat2 2", "choose Level48.chat3 1",
                           "until LevelFail 20"}),
              "");
    ASSERT_EQ(PaidRewind(game), "");
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level48", "Level48"}));
    EXPECT_EQ(LitMarks(), 0);
    EXPECT_EQ(Codes(game, "StageBegin").back(), Code(1));
    ASSERT_EQ(Do(game, "ready Level48.chat1 20"), "");
    EXPECT_TRUE(StaysShut(game, "Level48.chat2", 0.5));
}

// The last place of the row: its success screen leads to place 1, whose stage codes carry the
// completed cycle (place 1 of the second cycle reports as level 45).
TEST(Level48FlowTest, TheSuccessScreenWrapsToTheFirstPlace) {
    sim::Sim game;
    Launch(game, kPlace, "Level48");
    ASSERT_EQ(DoAll(game, {"choose Level48.chat1 2", "choose Level48.chat2 2", "choose Level48.chat3 2",
                           "until LevelEnd 20", "wait 3"}),
              "");
    EXPECT_EQ(GameLoop::Level(), kPlace + 1);
    ASSERT_TRUE(IsOn("SuccessScreen/SuccessPanel"));
    ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
    game.StepSeconds(1);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level48", "Level1"}));
    EXPECT_EQ(*StageUI::CurrentLevel, kPlace + 1);
    EXPECT_EQ(Codes(game, "StageBegin").back(), (kPlace + 1) * 1000 + 1);
}
