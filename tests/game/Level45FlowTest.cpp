#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/series2/Level45.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 42;
int Code(int stage) { return kPlace * 1000 + stage; }
}  // namespace

// The crash opening puts Frank on the car's roof and opens the first box.
TEST(Level45FlowTest, TheCrashLeadsToTheFirstChoice) {
    sim::Sim game;
    Launch(game, kPlace, "Level45");
    ASSERT_EQ(Do(game, "ready Level45.chat1 20"), "");
    EXPECT_TRUE(IsOn("ShockCam"));
    const glm::vec3 frank = Find("Frank")->transform().position();
    EXPECT_NEAR(frank.y, 2.6f, 0.05f);
    EXPECT_EQ(ShownText("FrankBubble/main"), "Just walking around. I don't sleep much.");
}

// Running away fails stage 1 two seconds on; asking passes it 2.5 s on (with no begin for stage
// 2), then the call passes stage 2 and ends the level, and going home loads "HomeBoring" after
// 1.5 s and the curtain, where stage 2 fails.
TEST(Level45FlowTest, EachPathEndsAsItShould) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        const char* outcome;  // an event, or the scene loaded
        double afterLast;
    };
    const Case cases[] = {
        {"run away", {"choose Level45.chat1 1"}, {}, "LevelFail", 2.0},
        {"ask, track him", {"choose Level45.chat1 2", "choose Level45.chat2 1"}, {Code(1), Code(2)}, "LevelEnd", 9.25},
        {"ask, go home", {"choose Level45.chat1 2", "choose Level45.chat2 2"}, {Code(1)}, "HomeBoring", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level45");
        ASSERT_EQ(DoAll(game, c.choices), "");
        const double last = Now();
        const std::string outcome = c.outcome;
        if (outcome == "HomeBoring") {
            ASSERT_TRUE(game.RunUntil([&] { return SceneLoadTime(game, outcome).has_value(); }, 10.0).done());
            EXPECT_NEAR(*SceneLoadTime(game, outcome) - last, c.afterLast, 3 * kFrame);
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
            // The fail ending reports the failure of the stage being played.
            ASSERT_EQ(Do(game, "until LevelFail 10"), "");
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(2)});
        } else {
            ASSERT_EQ(Do(game, "until " + outcome + " 20"), "");
            EXPECT_NEAR(Now() - last, c.afterLast, 3 * kFrame);
        }
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        if (outcome == "HomeBoring") continue;  // the fail ending's own reports are its scene's
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{Code(1)});
        if (outcome == "LevelFail") {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(1)});
        }
        EXPECT_TRUE(StaysShut(game, "Level45.chat1", 0.3));
    }
}
