#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/levels/series2/Level27a.h"
#include "game/shell/GameLoop.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 26;
}

// Both answers say their own line and the two walk off. Hunting passes the stage at once and the
// next level loads 3.5 s after the press; selling neither passes nor fails here: "Bazaar" loads
// after the same 3.5 s and fails this level there, and its Restart plays this level again.
TEST(Level27aFlowTest, HuntingPassesAndSellingFailsInTheBazaar) {
    struct Case {
        int option;
        const char* line;  // the heroine's answer
        const char* next;
    };
    for (const Case& c : {Case{1, "GirlBubble/alternative", "Bazaar"}, Case{2, "GirlBubble/secondAlternative", "Level28"}}) {
        SCOPED_TRACE(c.option);
        sim::Sim game;
        story::Open(game, "Level27a", kPlace);
        ASSERT_EQ(Do(game, "choose Level27a.chat1 " + std::to_string(c.option)), "");
        const double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 1.25 + 2 + 2.5 + 1.5 + 0.25, 4 * kFrame);
        EXPECT_TRUE(story::StaysShut(game, "Level27a.chat1", 0.5));
        EXPECT_TRUE(story::IsOn(c.line));
        EXPECT_FALSE(story::IsOn("TreasureItems"));
        ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 6).done());
        EXPECT_EQ(story::SceneLoads(game).back(), c.next);
        EXPECT_NEAR(*story::SceneLoadTime(game, c.next) - pressed, 3.5, 2.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{26001});
        EXPECT_FALSE(game.SawEvent("StageFail"));
        if (c.option == 2) {
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{26001});
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 2.0, 1.5 * kFrame);
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
            continue;
        }
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        ASSERT_EQ(Do(game, "until LevelFail 30"), "");
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{26001});
        EXPECT_EQ(GameLoop::Level(), kPlace);
        game.StepSeconds(2);
        ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
        game.Step(3);
        EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level27a", "Bazaar", "Level27a"}));
        EXPECT_TRUE(story::IsOn("TreasureItems"));
    }
}
