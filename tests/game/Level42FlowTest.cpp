#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/series2/Level42.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 39;
int Code(int stage) { return kPlace * 1000 + stage; }

float DistanceBetween(const std::string& a, const std::string& b) {
    engine::Object* x = Find(a);
    engine::Object* y = Find(b);
    if (!x || !y) return 1e9f;
    return glm::distance(x->transform().position(), y->transform().position());
}
}  // namespace

// Stopping the wheel and climbing it passes both stages and ends the level without loading the
// next one; riding after the clown fails stage 1 with no rewind offered.
TEST(Level42FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        std::vector<int> begun;
        bool ends;
    };
    const Case cases[] = {
        {"stop, climb", {"choose Level42.chat1 1", "choose Level42.chat2 2"}, {Code(1), Code(2)}, {Code(1), Code(2)},
         true},
        {"ride", {"choose Level42.chat1 2"}, {}, {Code(1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level42");
        ASSERT_EQ(DoAll(game, c.choices), "");
        const double last = Now();
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 60" : "until LevelFail 20"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        EXPECT_EQ(Codes(game, "StageBegin"), c.begun);
        if (!c.ends) {
            // Black after 1 s (plus the fade), then 2.5 s and 3.5 s.
            EXPECT_NEAR(Now() - last, 7.5, 3 * kFrame);
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(1)});
            game.StepSeconds(3);
            EXPECT_FALSE(IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"));
        } else {
            EXPECT_TRUE(IsOn("Helicopter"));
            game.StepSeconds(2);
            EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level42"});
        }
        EXPECT_TRUE(StaysShut(game, "Level42.chat1", 0.3));
    }
}

// The police can be called again and again: each visit brings the second box back. Called after
// they have left, they walk to the girls again; called while still walking back, they turn round
// from their return spot. Only climbing ends stage 2.
TEST(Level42FlowTest, ThePoliceComeEachTimeTheyAreCalled) {
    sim::Sim game;
    Launch(game, kPlace, "Level42");
    ASSERT_EQ(DoAll(game, {"choose Level42.chat1 1", "choose Level42.chat2 1"}), "");
    ASSERT_TRUE(game.RunUntil([] { return BubbleShown("PoliceBubble"); }, 15.0).done());
    EXPECT_LT(DistanceBetween("Police", "PoliceTarget"), 1.0f);
    EXPECT_EQ(ShownText("PoliceBubble/main"), "Sorry, girls. We can't get up there.");

    // Second call, once they are gone.
    ASSERT_TRUE(game.RunUntil([] { return !IsOn("Police"); }, 20.0).done());
    ASSERT_EQ(Do(game, "choose Level42.chat2 1"), "");
    EXPECT_TRUE(IsOn("Police"));
    ASSERT_TRUE(game.RunUntil([] { return BubbleShown("PoliceBubble"); }, 15.0).done());
    EXPECT_LT(DistanceBetween("Police", "PoliceTarget"), 1.0f);

    // Third call, as soon as the box is back, while they walk away.
    ASSERT_EQ(Do(game, "choose Level42.chat2 1"), "");
    ASSERT_TRUE(IsOn("Police"));
    EXPECT_LT(DistanceBetween("Police", "PoliceReturn"), 0.1f);
    ASSERT_TRUE(game.RunUntil([] { return BubbleShown("PoliceBubble"); }, 15.0).done());
    EXPECT_LT(DistanceBetween("Police", "PoliceTarget"), 1.0f);

    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{Code(1)});
    ASSERT_EQ(DoAll(game, {"choose Level42.chat2 2", "until LevelEnd 60"}), "");
    EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{Code(1), Code(2)}));
}
