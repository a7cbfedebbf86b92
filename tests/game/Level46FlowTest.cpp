#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/series2/Level46.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 43;
int Code(int stage) { return kPlace * 1000 + stage; }

float DistanceBetween(const std::string& a, const std::string& b) {
    engine::Object* x = Find(a);
    engine::Object* y = Find(b);
    if (!x || !y) return 1e9f;
    return glm::distance(x->transform().position(), y->transform().position());
}

const std::vector<std::string> kToTheLastBox = {"choose Level46.chat1 1", "choose Level46.chat2 1"};
}  // namespace

// Every way through the night: stage ends come inside the routines, only stage 1's begin is
// reported, and each path ends as it should.
TEST(Level46FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        const char* ending;
        double afterLast;
        const char* friendLine;  // her last line, when the level ends
    };
    const Case cases[] = {
        {"vampire", {"choose Level46.chat1 1", "choose Level46.chat2 1", "choose Level46.chat3 1"},
         {Code(1), Code(2), Code(3)}, "LevelEnd", 3.0, "A vampire?! That explains why he never sleeps..."},
        {"werewolf", {"choose Level46.chat1 1", "choose Level46.chat2 1", "choose Level46.chat3 2"},
         {Code(1), Code(2), Code(3)}, "LevelEnd", 3.0, "A werewolf?! But there's a full moon and he looks normal..."},
        // 2.25 + 1.5 s, the 1 s run at him, then 0.5 + 1.5 + 2.5 s.
        {"call the cops", {"choose Level46.chat1 1", "choose Level46.chat2 2"}, {Code(1)}, "LevelFail", 9.25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level46");
        ASSERT_EQ(DoAll(game, c.choices), "");
        const double last = Now();
        const size_t passedAtPress = Codes(game, "StageSuccess").size();
        EXPECT_EQ(passedAtPress, c.passed.size() - (std::string(c.ending) == "LevelEnd" ? 1 : 0));
        ASSERT_EQ(Do(game, std::string("until ") + c.ending + " 20"), "");
        EXPECT_NEAR(Now() - last, c.afterLast, 3 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{Code(1)});
        if (c.friendLine) {
            EXPECT_EQ(ShownText("OtherGirlBubble/main"), c.friendLine);
        } else {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(2)});
        }
        EXPECT_TRUE(StaysShut(game, "Level46.chat2", 0.3));
    }
}

// Going home reports nothing itself and fades into "HomeBoring" 1.5 s plus the curtain later;
// that scene reports the failure of stage 1.
TEST(Level46FlowTest, GoingHomeLoadsTheFailEnding) {
    sim::Sim game;
    Launch(game, kPlace, "Level46");
    ASSERT_EQ(Do(game, "choose Level46.chat1 2"), "");
    const double pressed = Now();
    ASSERT_TRUE(game.RunUntil([&] { return SceneLoadTime(game, "HomeBoring").has_value(); }, 5.0).done());
    EXPECT_NEAR(*SceneLoadTime(game, "HomeBoring") - pressed, 2.0, 3 * kFrame);
    EXPECT_TRUE(Codes(game, "StageSuccess").empty());
    ASSERT_EQ(Do(game, "until LevelFail 10"), "");
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(1)});
}

// Stage 1 ends when the bitten girl falls asleep, 4 s after Frank reaches her, not at the press;
// stage 2 ends 2.5 s after acting as if they saw nothing.
TEST(Level46FlowTest, StagesEndInsideTheRoutines) {
    sim::Sim game;
    Launch(game, kPlace, "Level46");
    ASSERT_EQ(Do(game, "choose Level46.chat1 1"), "");
    EXPECT_TRUE(Codes(game, "StageSuccess").empty());
    ASSERT_TRUE(game.RunUntil([] { return DistanceBetween("Frank", "FrankBiteTarget") < 0.55f; }, 10.0).done());
    const double reached = Now();
    ASSERT_EQ(Do(game, "until StageSuccess 10"), "");
    EXPECT_NEAR(Now() - reached, 4.0, 3 * kFrame);
    ASSERT_EQ(Do(game, "choose Level46.chat2 1"), "");
    const double pressed = Now();
    ASSERT_TRUE(game.RunUntil([&] { return Codes(game, "StageSuccess").size() == 2; }, 5.0).done());
    EXPECT_NEAR(Now() - pressed, 2.5, 3 * kFrame);
}

// After Frank leaves, the girls' delayed walks home are replaced a second later by the walks of
// the last part: the last walk asked for is the one that runs, and each ends at its own spot.
TEST(Level46FlowTest, TheLastWalkAskedForIsTheOneThatRuns) {
    sim::Sim game;
    Launch(game, kPlace, "Level46");
    ASSERT_EQ(DoAll(game, kToTheLastBox), "");
    ASSERT_EQ(Do(game, "ready Level46.chat3 20"), "");
    game.StepSeconds(3);
    EXPECT_LT(DistanceBetween("Mia", "MiaLastPart"), 1.0f);
    EXPECT_LT(DistanceBetween("Friend", "GirlLastPart"), 1.0f);
    EXPECT_GT(DistanceBetween("Mia", "ReturnTarget1"), 2.0f);
    EXPECT_GT(DistanceBetween("Friend", "ReturnTarget2"), 2.0f);
}
