#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level18To25Flow.h"

using namespace flow;

namespace {
// Level 23 at place 21, with the stone thrown and the compass offered.
void ToCompassOffer(sim::Sim& game) {
    Launch(game, "Level23", 21);
    ASSERT_EQ(Do(game, "choose Level23.chat1 1"), "");
    ASSERT_EQ(Do(game, "ready Level23.chat2 30"), "");
}
}  // namespace

// The opening reports its stage at once; the stone passes stage 0 2 s after the choice without
// waiting for her walk; the offer and its stage begin come when she reaches the boy.
TEST(Level23FlowTest, TheStonePassesOnTimeAndTheOfferFollowsHerArrival) {
    sim::Sim game;
    Launch(game, "Level23", 21);
    game.Step(1);
    EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{21001});
    EXPECT_LE(*game.FirstEventTime("StageBegin"), 1.5 * kFrame);
    ASSERT_EQ(Do(game, "choose Level23.chat1 1"), "");
    const double pressed = Now();
    ASSERT_EQ(Do(game, "until StageSuccess 5"), "");
    EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 2.0, 1.5 * kFrame);
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{21001});
    EXPECT_TRUE(IsOn("Stone"));
    EXPECT_TRUE(IsOn("CompassHolder/Compass"));
    ASSERT_EQ(Do(game, "ready Level23.chat2 30"), "");
    EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{21001, 21002}));
}

// The three endings: the dance fails stage 0 (no rewind), taking the compass passes and ends
// the level with the compass in her hand, a rude no fails stage 1.
TEST(Level23FlowTest, EachChoiceEndsAsItShould) {
    struct Case {
        bool dance;
        int compassOption;  // when not dancing
        double failsAfter;  // -1: the level ends
    };
    for (const Case& c : {Case{true, 0, 2.4}, Case{false, 1, -1}, Case{false, 2, 2.0}}) {
        SCOPED_TRACE(std::to_string(c.dance) + " " + std::to_string(c.compassOption));
        sim::Sim game;
        if (c.dance) {
            Launch(game, "Level23", 21);
            ASSERT_EQ(Do(game, "choose Level23.chat1 2"), "");
        } else {
            ToCompassOffer(game);
            ASSERT_EQ(Do(game, "choose Level23.chat2 " + std::to_string(c.compassOption)), "");
        }
        const double pressed = Now();
        if (c.failsAfter < 0) {
            ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 3.5, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{21001, 21002}));
            engine::Object* compass = At("Heroine/Spine/Chest/RightHand/Compass");
            ASSERT_NE(compass, nullptr);
            EXPECT_FALSE(game.SawEvent("StageFail"));
            EXPECT_EQ(GameLoop::Level(), 22);
            continue;
        }
        ASSERT_EQ(Do(game, "until LevelFail 10"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, c.failsAfter, 1.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{c.dance ? 21001 : 21002});
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        ASSERT_TRUE(WaitOn(game, "SuccessScreen/FailScreen", 10));
        game.StepSeconds(0.5);
        EXPECT_EQ(IsOn("SuccessScreen/FailScreen/Rewind"), !c.dance);
    }
}

// Refusing the compass rewinds to the offer: the stage begin of stage 1 comes with the reload
// (code 21002), she stands by the boy, and taking it now ends the level.
TEST(Level23FlowTest, TheRewindOpensAtTheCompassOffer) {
    sim::Sim game;
    ToCompassOffer(game);
    ASSERT_EQ(Do(game, "choose Level23.chat2 2"), "");
    ASSERT_EQ(Do(game, "until LevelFail 10"), "");
    const size_t beginsBefore = game.Events("StageBegin").size();
    ASSERT_EQ(Rewind(game), "");
    ASSERT_EQ(SceneLoads(game), (std::vector<std::string>{"Level23", "Level23"}));
    const double reloaded = game.TraceOfKind("scene").back()["t"].get<double>();
    auto begins = Codes(game, "StageBegin");
    ASSERT_EQ(begins.size(), beginsBefore + 1);
    EXPECT_EQ(begins.back(), 21002);
    EXPECT_NEAR(game.Events("StageBegin").back()["t"].get<double>(), reloaded, 1.5 * kFrame);
    EXPECT_TRUE(IsOn("CompassHolder/Compass"));
    EXPECT_TRUE(IsOn("StageIndicator/Stages/Stage1/Done"));
    ASSERT_EQ(Do(game, "choose Level23.chat2 1"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(Codes(game, "StageSuccess").back(), 21002);
}
