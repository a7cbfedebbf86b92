#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/levels/series2/Level40.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 37;
int Code(int stage) { return kPlace * 1000 + stage; }

Level40* Script() {
    engine::Object* o = Find("Level");
    return o ? o->GetComponent<Level40>() : nullptr;
}
}  // namespace

// The three ways through: following the clown passes both stages and loads the next level after
// the fade; jumping at him fails stage 2; the prank fails stage 1 with no rewind offered.
TEST(Level40FlowTest, EachPathEndsWithItsStagesAndOutcome) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;
        std::vector<int> passed;
        bool ends;
        int failedStage;
    };
    const Case cases[] = {
        {"hide and seek, follow", {"choose Level40.chat1 1", "choose Level40.chat2 2"}, {Code(1), Code(2)}, true, 0},
        {"hide and seek, jump over", {"choose Level40.chat1 1", "choose Level40.chat2 1"}, {Code(1)}, false, 2},
        {"prank at the door", {"choose Level40.chat1 2"}, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        Launch(game, kPlace, "Level40");
        ASSERT_EQ(DoAll(game, c.choices), "");
        ASSERT_EQ(Do(game, c.ends ? "until LevelEnd 40" : "until LevelFail 40"), "");
        EXPECT_EQ(Codes(game, "StageSuccess"), c.passed);
        if (c.ends) {
            game.Step(2);
            EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level40", "Level41"}));
            EXPECT_NEAR(*SceneLoadTime(game, "Level41") - *game.FirstEventTime("LevelEnd"), 0, 2.5 * kFrame);
        } else {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(c.failedStage)});
            game.StepSeconds(3);
            EXPECT_EQ(IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"), c.failedStage > 1);
            EXPECT_TRUE(StaysShut(game, "Level40.chat1", 0.3));
        }
    }
}

// An answer given before the clown reaches his spot waits for him: Mia follows only once he is
// there, and the level still ends.
TEST(Level40FlowTest, AnEarlyAnswerWaitsForTheClown) {
    sim::Sim game;
    Launch(game, kPlace, "Level40");
    ASSERT_EQ(DoAll(game, {"choose Level40.chat1 1", "choose Level40.chat2 2"}), "");
    ASSERT_NE(Script(), nullptr);
    EXPECT_FALSE(Script()->clownArrived);
    ASSERT_TRUE(game.RunUntil([] { return Script()->clownArrived; }, 20.0).done());
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
}

// Dumel can reach the door while Mia is still walking up to it: his arrival stops her, yet the
// prank goes on and the level fails instead of standing still.
TEST(Level40FlowTest, ThePrankEndsEvenWhenDumelStopsHerMidWalk) {
    sim::Sim game;
    Launch(game, kPlace, "Level40");
    ASSERT_EQ(Do(game, "choose Level40.chat1 2"), "");
    ASSERT_TRUE(game.RunUntil([] { return IsOn("Dumel"); }, 5.0).done());
    // Put him right by his spot, so he arrives while she walks to the foot of the steps.
    Find("Dumel")->transform().SetPosition(Find("DumelSpot")->transform().position() + glm::vec3(0.2f, 0, 0));
    ASSERT_TRUE(game.RunUntil([] { return BubbleShown("DumelBubble"); }, 3.0).done());
    EXPECT_NE(Find("Mia")->transform().position().z, Find("PoopPart1")->transform().position().z);
    ASSERT_EQ(Do(game, "until LevelFail 30"), "");
    EXPECT_TRUE(IsOn("PoopObject"));
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{Code(1)});
}

// The paid rewind after jumping at the clown comes back at his appearance: one mark lit, the
// second box shown again, and following him ends stage 2.
TEST(Level40FlowTest, RewindResumesAtTheClown) {
    sim::Sim game;
    Launch(game, kPlace, "Level40");
    ASSERT_EQ(DoAll(game, {"choose Level40.chat1 1", "choose Level40.chat2 1", "until LevelFail 40"}), "");
    ASSERT_EQ(PaidRewind(game), "");
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level40", "Level40"}));
    EXPECT_TRUE(IsOn("Clown"));
    EXPECT_FALSE(IsOn("Dumel"));
    EXPECT_TRUE(StaysShut(game, "Level40.chat1", 0.5));
    const size_t passed = Codes(game, "StageSuccess").size();
    ASSERT_EQ(Do(game, "choose Level40.chat2 2"), "");
    EXPECT_EQ(LitMarks(), 2);
    const auto codes = Codes(game, "StageSuccess");
    ASSERT_EQ(codes.size(), passed + 1);
    EXPECT_EQ(codes.back(), Code(2));
    ASSERT_EQ(Do(game, "until LevelEnd 30"), "");
}
