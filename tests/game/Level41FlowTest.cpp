#include <gtest/gtest.h>

#include "game/levels/series2/Level41.h"
#include "tests/game/Level39To48Flow.h"

using namespace flow;

namespace {
constexpr int kPlace = 38;

Level41* Script() {
    engine::Object* o = Find("Level");
    return o ? o->GetComponent<Level41>() : nullptr;
}
}  // namespace

// Both guesses pass the only stage at the press, give Lirra her line 0.25 s later, wait for the
// clown at the machine and end the level by loading the next one after the fade.
TEST(Level41FlowTest, BothGuessesPassAndLoadTheNextLevel) {
    struct Case {
        int option;
        const char* line;
    };
    const Case cases[] = {{1, "I guess he's cashing in some gold..."}, {2, "Robbing the bank? Don't be crazy!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        sim::Sim game;
        Launch(game, kPlace, "Level41");
        ASSERT_EQ(Do(game, "choose Level41.chat1 " + std::to_string(c.option)), "");
        const double pressed = Now();
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{kPlace * 1000 + 1});
        game.StepSeconds(0.55);
        // Hidden at the press and shown again 0.25 s later, as the hide ends: it stays on.
        EXPECT_TRUE(BubbleShown("LirraBubble"));
        EXPECT_EQ(ShownText("LirraBubble/main"), c.line);
        EXPECT_TRUE(StaysShut(game, "Level41.chat1", 0.5));
        // He is still on his way when she answers: the machine scene waits for him.
        EXPECT_FALSE(Script()->isClownArrived);
        EXPECT_FALSE(IsOn("GoldCashCam"));
        ASSERT_TRUE(game.RunUntil([] { return Script()->isClownArrived; }, 20.0).done());
        const double arrived = Now();
        EXPECT_GT(arrived - pressed, 2.0);
        ASSERT_TRUE(game.RunUntil([] { return IsOn("GoldCashCam"); }, 1.0).done());
        ASSERT_EQ(Do(game, "until LevelEnd 15"), "");
        // 1 + 0.75 + 1 + 1.5 + 1 + 2.5 s of the machine scene, the 1 s delay and the fade.
        EXPECT_NEAR(Now() - arrived, 9.25, 3 * kFrame);
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level41", "Level42"}));
        EXPECT_FALSE(game.SawEvent("LevelFail"));
    }
}

// The arrival listener goes on 1 s after the start; the scene's clown is still walking then, so
// his arrival is caught.
TEST(Level41FlowTest, TheClownArrivesAfterTheListenerIsOn) {
    sim::Sim game;
    Launch(game, kPlace, "Level41");
    ASSERT_TRUE(game.RunUntil([] { return Script()->isClownArrived; }, 30.0).done());
    EXPECT_GT(Now(), 1.5);
    engine::Object* clown = Find("Clown");
    engine::Object* spot = Find("MachineSpot");
    ASSERT_TRUE(clown && spot);
    EXPECT_LT(glm::distance(clown->transform().position(), spot->transform().position()), 0.6f);
}
