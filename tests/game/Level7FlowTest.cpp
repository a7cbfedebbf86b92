#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/levels/series1/Level7.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {
Level7& Script() { return *Find<Level7>(); }

// The swipe controls have faded in and the curtain is open, so the next decision is open.
bool DecisionOpen() {
    auto* group = At("SwipeControls")->GetComponent<engine::CanvasGroup>();
    auto* curtain = At("Curtain/Fade")->GetComponent<engine::CanvasGroup>();
    return group->alpha >= 1.0f && group->blocksRaycasts && curtain->alpha <= 0.0f;
}

void OpenTheQueue(sim::Sim& game) {
    ASSERT_EQ(Do(game, "choose Level7.chat1 2"), "");
    ASSERT_TRUE(game.RunUntil(DecisionOpen, 5).done());
}
}  // namespace

// The poster: she walks to the wall, picks the poster up, it goes on the wall 0.4 s after her
// arrival and the stage and the level fail 2.15 s after it.
TEST(Level7FlowTest, ThePosterFailsAfterItGoesOnTheWall) {
    sim::Sim game;
    Launch(game, 7);
    ASSERT_EQ(Do(game, "choose Level7.chat1 1"), "");
    EXPECT_TRUE(IsOn("FailCam"));
    EXPECT_TRUE(StaysShut(game, "Level7.chat1", 0.3));
    ASSERT_TRUE(game.RunUntil([] { return IsOn("Poster"); }, 10).done());
    const double up = Now();
    game.StepSeconds(0.8);
    EXPECT_TRUE(At("Poster")->GetComponent<engine::Animator>()->enabled());
    ASSERT_EQ(Do(game, "until LevelFail 5"), "");
    EXPECT_NEAR(*EventTime(game, "LevelFail") - up, 2.15 - 0.4, 2 * kFrame);
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{7001});
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
}

// With the queue switched off, the flyer option keeps its label; the walk hands two flyers out
// and the level ends with the curtain, loading level 8 without the success screen.
TEST(Level7FlowTest, FlyersWithoutTheQueueLoadTheNextLevel) {
    sim::Sim game;
    Launch(game, 7);
    RemoteConfig::PartyInviteAlternative = false;
    ASSERT_EQ(Do(game, "ready Level7.chat1 5"), "");
    EXPECT_EQ(ShownText("chat1/option2/label"), "Hand out flyers");
    ASSERT_EQ(Do(game, "choose Level7.chat1 2"), "");
    EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{7001});
    game.StepSeconds(0.5);
    EXPECT_TRUE(IsOn("Heroine/Flyers"));
    EXPECT_TRUE(IsOn("Cam2"));
    ASSERT_EQ(Do(game, "until LevelEnd 20"), "");
    EXPECT_FALSE(IsOn("Cam2"));
    EXPECT_FALSE(IsOn("InviteCam"));
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level7", "Level8"}));
    EXPECT_FALSE(game.SawEvent("LevelFail"));
}

// The queue: every mix of swipes (buttons or real swipes) ends in success; each person leaves
// to the side the swipe chose, the next one steps up before the next decision opens, and the
// level ends 4.25 s after the third decision with the success screen.
TEST(Level7FlowTest, EveryMixOfSwipesInTheQueueEndsInSuccess) {
    struct Case {
        const char* steps[3];
        bool invited[3];
    };
    const Case cases[] = {
        {{"press SwipeControls/Bar/Invite", "press SwipeControls/Bar/Invite", "press SwipeControls/Bar/Invite"}, {true, true, true}},
        {{"press SwipeControls/Bar/TurnAway", "press SwipeControls/Bar/TurnAway", "press SwipeControls/Bar/TurnAway"}, {false, false, false}},
        {{"swipe right", "swipe left", "swipe right"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps[0]);
        sim::Sim game;
        Launch(game, 7);
        ASSERT_EQ(Do(game, "ready Level7.chat1 5"), "");
        EXPECT_EQ(ShownText("chat1/option2/label"), "Invite people one by one");
        OpenTheQueue(game);
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{7001});
        EXPECT_TRUE(IsOn("InviteCam"));
        EXPECT_FALSE(IsOn("SchoolStreet/Lockers"));
        glm::vec3 her = At("Heroine")->transform().position();
        EXPECT_NEAR(glm::distance(her, glm::vec3(0.42f, 0, -36)), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(At("Passer1")->transform().position(), At("QueueFront")->transform().position()), 0, 1e-3f);

        const char* order[3] = {"Passer1", "Passer3", "Passer2"};
        double third = 0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                ASSERT_TRUE(game.RunUntil(DecisionOpen, 15).done());
                EXPECT_NEAR(glm::distance(At(order[i])->transform().position(), At("QueueFront")->transform().position()), 0, 0.05f);
            }
            ASSERT_EQ(Do(game, c.steps[i]), "");
            game.Step(2);
            third = Now() - 2 * kFrame;
            EXPECT_EQ(Script().index, i + 1);
            // Heard once: a second swipe right after is not taken.
            ASSERT_EQ(Do(game, "swipe right"), "");
            game.Step(2);
            EXPECT_EQ(Script().index, i + 1);
            if (i < 2) {
                game.StepSeconds(1.9);
                ASSERT_TRUE(game.RunUntil([&] { return std::abs(At(order[i])->transform().position().x - 0.42f) > 0.5f; }, 5).done());
                const float x = At(order[i])->transform().position().x;
                EXPECT_EQ(x > 0.42f, c.invited[i]);
            }
        }
        ASSERT_EQ(Do(game, "until LevelEnd 6"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - third, 1.75 + 1 + 1.5, 2 * kFrame);
        EXPECT_FALSE(IsOn("Passer1") || IsOn("Passer2") || IsOn("Passer3"));
        // A scene binding of the public end adds no second one.
        ASSERT_EQ(Do(game, "call Level7.LevelEnd"), "");
        game.StepSeconds(4);
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level7"});
        ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
        game.Step(3);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level7", "Level8"}));
    }
}

// Taps, holds and up or down swipes leave the decision open.
TEST(Level7FlowTest, OtherTouchesLeaveTheDecisionOpen) {
    sim::Sim game;
    Launch(game, 7);
    OpenTheQueue(game);
    for (const char* step : {"tap 0.5 0.5", "hold 0.5 0.5 1", "swipe up", "swipe down"}) {
        ASSERT_EQ(Do(game, step), "") << step;
        game.StepSeconds(0.3);
        EXPECT_EQ(Script().index, 0) << step;
        EXPECT_TRUE(DecisionOpen()) << step;
    }
    ASSERT_EQ(Do(game, "swipe left"), "");
    game.Step(2);
    EXPECT_EQ(Script().index, 1);
}
