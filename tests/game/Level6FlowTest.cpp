#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/shell/RemoteConfig.h"
#include "game/ui/ChatBubble.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {
glm::vec3 BubbleOffset() { return At("HeroineBubble")->GetComponent<ChatBubble>()->offset; }
}  // namespace

// Giving the money in: with soft fight on the two scuffle with the bully camera off, with it off
// the bully pushes forward under the bully camera; her answer shows 0.5 s after the press and the
// stage and the level fail 2.5 s after it.
TEST(Level6FlowTest, GivingTheMoneyInFailsTwoAndAHalfSecondsLater) {
    for (bool softFight : {true, false}) {
        SCOPED_TRACE(softFight ? "soft fight" : "no soft fight");
        sim::Sim game;
        Launch(game, 6);
        RemoteConfig::SoftFightEnabled = softFight;
        ASSERT_EQ(Do(game, "choose @chat1 1"), "");
        const double pressed = Now();
        if (softFight) {
            game.Step(2);
            auto* anim = At("Heroine")->GetComponent<engine::Animator>();
            EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("GirlFight") ||
                        anim->GetNextAnimatorStateInfo(0).IsName("GirlFight"));
        }
        EXPECT_TRUE(StaysShut(game, "@chat1", 0.6));
        EXPECT_EQ(IsOn("BullyCam"), !softFight);
        EXPECT_TRUE(IsOn("HeroineBubble/secondAlternative"));
        EXPECT_FALSE(IsOn("HeroineBubble/main"));
        EXPECT_EQ(BubbleOffset(), glm::vec3(-2, 4, -0.1f));
        const glm::vec3 mover = At(softFight ? "Heroine" : "Bully")->transform().position();
        const glm::vec3 expected = softFight ? glm::vec3(-14.04f, 0.014f, -25.28f) : glm::vec3(-16.71f, 0.15f, -27.24f);
        EXPECT_NEAR(glm::distance(mover, expected), 0, 1e-3f);
        ASSERT_EQ(Do(game, "until LevelFail 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelFail") - pressed, 2.5, 2 * kFrame);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{6001});
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
    }
}

// The party: the stage passes at the press, her invitation shows 2 s later and the level ends
// when the curtain is black 2 s and a 0.5 s fade after that, loading level 7. Before it, the
// bully's arrival moved her bubble.
TEST(Level6FlowTest, ThePartyInvitationWinsAfterTheFade) {
    sim::Sim game;
    Launch(game, 6);
    ASSERT_TRUE(game.RunUntil([] { return BubbleOffset() == glm::vec3(-1, 4.7f, 0); }, 15).done());
    ASSERT_EQ(Do(game, "choose @chat1 2"), "");
    const double pressed = Now();
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{6001});
    EXPECT_TRUE(StaysShut(game, "@chat1", 1));
    game.StepSeconds(1.2);
    EXPECT_TRUE(IsOn("HeroineBubble/alternative"));
    EXPECT_EQ(BubbleOffset(), glm::vec3(0, 4.2f, 0));
    ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
    EXPECT_NEAR(*EventTime(game, "LevelEnd") - pressed, 4.5, 2 * kFrame);
    glm::vec3 at = At("Heroine")->transform().position();
    EXPECT_NEAR(glm::distance(at, glm::vec3(-13.79f, 0.15f, -25)), 0, 1e-3f);
    EXPECT_FALSE(game.SawEvent("LevelFail"));
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level6", "Level7"}));
}
