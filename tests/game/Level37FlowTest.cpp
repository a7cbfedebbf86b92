#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/shell/GameLoop.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

namespace {
constexpr int kPlace = 35;
}

// The scene's intro starts the opening, so the box opens about 7.75 s in. Dressing up passes the
// stage 0.25 s after the press and, 4.25 s after it, ends the level and loads the next one at
// once; resting fails at the same moment with the friends walked off and the heroine left.
TEST(Level37FlowTest, DressingUpLoadsTheNextLevelAndRestingFails) {
    for (int option : {1, 2}) {
        SCOPED_TRACE(option);
        sim::Sim game;
        ASSERT_TRUE(Open(game, "Level37", kPlace));
        ASSERT_EQ(Do(game, "ready Level37.chat1 15"), "");
        EXPECT_NEAR(engine::Time::timeExact, 7.75, 0.2);
        const glm::vec3 miaStart = At("Heroine")->transform().position();
        const glm::vec3 leoStart = At("Friend1")->transform().position();
        ASSERT_EQ(Do(game, "choose Level37.chat1 " + std::to_string(option)), "");
        const double pressed = engine::Time::timeExact;
        EXPECT_TRUE(StaysShut(game, "Level37.chat1", 1));
        ASSERT_EQ(Do(game, option == 1 ? "until LevelEnd 10" : "until LevelFail 10"), "");
        const double ended = option == 1 ? *game.FirstEventTime("LevelEnd") : *game.FirstEventTime("LevelFail");
        EXPECT_NEAR(ended - pressed, 4.25, 2.5 * kFrame);
        if (option == 1) {
            ASSERT_EQ(Times(game, "StageSuccess").size(), 1u);
            EXPECT_NEAR(Times(game, "StageSuccess")[0] - pressed, 0.25, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{35001});
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
            game.Step(2);
            EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level37", "Level39"}));
        } else {
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{35001});
            EXPECT_FALSE(game.SawEvent("StageSuccess"));
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
            EXPECT_GT(glm::length(At("Friend1")->transform().position() - leoStart), 0.3f);
            EXPECT_LT(glm::length(At("Heroine")->transform().position() - miaStart), 0.05f);
            EXPECT_EQ(ShownText("BoyBubble/main"), "You're so boring!");
            game.StepSeconds(2);
            EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level37"});
        }
    }
}
