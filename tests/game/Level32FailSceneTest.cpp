#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/StageUI.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

// The wolf scene opened after level 32 (place 31) failed with `passed` stages: it sets up no
// stage row, so its failure carries that level's stage being played, 4.8 s after the end of its
// first frame; the fail screen offers the rewind only when a stage had passed. Opened by name
// with no level before it, it counts against level 32's place.
TEST(Level32FailSceneTest, TheWolfFailsTheLevelThatLedHereOnTime) {
    struct Case {
        int levelBefore;  // 0: opened by name, with no level played before it
        int passed;
        int code;
        bool rewindOffered;
    };
    for (const Case& c : {Case{31, 2, 31003, true}, Case{31, 0, 31001, false}, Case{0, 0, 31001, false}}) {
        SCOPED_TRACE(testing::Message() << c.levelBefore << " " << c.passed);
        sim::Sim game;
        StageUI::CurrentLevel = c.levelBefore;
        StageUI::CurrentStage = c.passed;
        ASSERT_TRUE(Open(game, "Level32Fail", 31));
        const double firstFrameEnd = engine::Time::timeExact + kFrame;
        const glm::vec3 girlStart = At("Heroine")->transform().position();

        game.StepSeconds(1);
        EXPECT_TRUE(IsOn("BoyBubble"));
        EXPECT_FALSE(IsOn("WolfCam"));
        game.StepSeconds(2.1);
        EXPECT_TRUE(IsOn("WolfCam"));
        EXPECT_FALSE(IsOn("BoyBubble"));

        ASSERT_EQ(Do(game, "until LevelFail 10"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - firstFrameEnd, 4.8, 1.5 * kFrame);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{c.code});
        EXPECT_FALSE(game.SawEvent("StageBegin"));
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        // Running off towards the escape point, away from the wolf.
        const glm::vec3 escape = At("EscapeGirlTarget")->transform().position();
        EXPECT_LT(glm::length(At("Heroine")->transform().position() - escape), glm::length(girlStart - escape));
        EXPECT_NEAR(At("WolfCam")->transform().eulerAngles().y, 150.0f, 0.5f);

        game.StepSeconds(1.5);
        EXPECT_TRUE(IsOn("SuccessScreen/FailScreen"));
        EXPECT_EQ(IsOn("SuccessScreen/FailScreen/Rewind"), c.rewindOffered);
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level32Fail"});
    }
}

// Its fail screen's restart plays level 32 again, not a level of its own.
TEST(Level32FailSceneTest, RestartPlaysLevel32Again) {
    sim::Sim game;
    StageUI::CurrentLevel = 31;
    ASSERT_TRUE(Open(game, "Level32Fail", 31));
    ASSERT_EQ(Do(game, "until LevelFail 10"), "");
    game.StepSeconds(2);
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level32Fail", "Level32"}));
}
