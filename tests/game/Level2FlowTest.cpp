#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/characters/Human.h"
#include "game/levels/series1/Level2.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {

// Stands up to the bully and waits for the name panel the boy's arrival opens.
void ReachTheNamePanel(sim::Sim& game) {
    ASSERT_EQ(Do(game, "choose @chat1 1"), "");
    ASSERT_TRUE(game.RunUntil([] { return IsOn("NamePanel"); }, 15).done());
}

}  // namespace

// Backing down: the bully kicks 0.5 s after the press (and the heroine too with soft fight on),
// and the stage and the level fail 3.5 s after it. The box went away at the press.
TEST(Level2FlowTest, BackingDownToTheBullyFailsTheFirstStage) {
    for (bool softFight : {true, false}) {
        SCOPED_TRACE(softFight ? "soft fight" : "no soft fight");
        sim::Sim game;
        Launch(game, 2);
        RemoteConfig::SoftFightEnabled = softFight;
        ASSERT_EQ(Do(game, "choose @chat1 2"), "");
        const double pressed = Now();
        EXPECT_TRUE(StaysShut(game, "@chat1", 0.6));
        auto* heroine = At("Heroine")->GetComponent<engine::Animator>();
        auto* bully = At("Bully")->GetComponent<engine::Animator>();
        EXPECT_TRUE(bully->GetBool("SoftFight") || !softFight);
        EXPECT_EQ(heroine->GetBool("SoftFight"), softFight);
        ASSERT_EQ(Do(game, "until LevelFail 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelFail") - pressed, 3.5, 2 * kFrame);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{2001});
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        glm::vec3 at = At("Heroine")->transform().position();
        EXPECT_NEAR(at.x, -7.79f, 1e-3f);
        EXPECT_NEAR(at.z, 44.244f, 1e-3f);
    }
}

// Standing up passes stage 1 at the press and opens stage 2 a second later, with the bully
// pushed aside; each answer to the boy then passes stage 2, and the level ends once the curtain
// is black (5 s and the 0.5 s fade after the walk begins), loading level 3. The typed name, trimmed,
// becomes the player's name; a blank one keeps the stored name.
TEST(Level2FlowTest, EachAnswerToTheBoyEndsTheLevelWithTheNameTaken) {
    struct Case {
        int answer;
        const char* typed;  // null: the submit button without typing
        const char* name;
        bool cries;
    };
    const Case cases[] = {
        {1, "  Zoe ", "Zoe", true},
        {2, nullptr, "Mia", false},
        {2, "   ", "Mia", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + " " + (c.typed ? c.typed : "<none>"));
        sim::Sim game;
        Launch(game, 2);
        ASSERT_EQ(Do(game, "choose @chat1 1"), "");
        const double pressed = Now();
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{2001});
        EXPECT_TRUE(StaysShut(game, "@chat1", 1));
        ASSERT_EQ(Do(game, "until StageBegin 2"), "");
        EXPECT_EQ(Codes(game, "StageBegin").back(), 2002);
        EXPECT_NEAR(game.Events("StageBegin").back()["t"].get<double>() - pressed, 1.0, 2 * kFrame);
        ASSERT_TRUE(game.RunUntil([] { return IsOn("NamePanel"); }, 15).done());
        glm::vec3 bully = At("Bully")->transform().position();
        EXPECT_NEAR(bully.x, -8.07f, 1e-3f);
        EXPECT_NEAR(bully.z, 40.07f, 1e-3f);

        game.StepSeconds(0.5);
        if (c.typed) {
            ASSERT_EQ(Do(game, std::string("type NamePanel/Box/Field \"") + c.typed + "\""), "");
        }
        ASSERT_EQ(Do(game, "press NamePanel/Box/Submit"), "");
        EXPECT_EQ(GameLoop::PlayerName(), c.name);
        game.StepSeconds(1.5);
        EXPECT_NE(ShownText("BoyBubble/main").find(c.name), std::string::npos) << ShownText("BoyBubble/main");
        EXPECT_TRUE(IsOn("BoyBubble"));
        // A second end of edit asks nothing again.
        ASSERT_EQ(Do(game, "call Level2.NamingDone \"Other\""), "");
        EXPECT_EQ(GameLoop::PlayerName(), c.name);

        ASSERT_EQ(Do(game, "choose Level2.chatNew " + std::to_string(c.answer)), "");
        const double answered = Now();
        EXPECT_TRUE(StaysShut(game, "Level2.chatNew", 1));
        EXPECT_EQ(At("Boy")->GetComponent<Human>()->isCrying, c.cries);
        ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - answered, 0.25 + 2 + 5 + 0.5, 2 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{2001, 2002}));
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        game.Step(3);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level2", "Level3"}));
        EXPECT_EQ(GameLoop::Level(), 3);
    }
}

// Scaring the boy: the line about him shows 0.5 s after the press and stage 2 fails 2.5 s after
// it. The fail screen's rewind (the ad paid out) opens level 2 again in stage 2: the heroine at
// her place past the bully, the middle camera on, and no second success for stage 1.
TEST(Level2FlowTest, ScaringTheBoyFailsAndTheRewindReopensStageTwo) {
    sim::Sim game;
    Launch(game, 2);
    ReachTheNamePanel(game);
    ASSERT_EQ(Do(game, "press NamePanel/Box/Submit"), "");
    ASSERT_EQ(Do(game, "choose Level2.chatNew 3"), "");
    const double pressed = Now();
    EXPECT_TRUE(StaysShut(game, "Level2.chatNew", 0.4));
    game.StepSeconds(0.2);
    EXPECT_TRUE(IsOn("BoyText"));
    ASSERT_EQ(Do(game, "until LevelFail 5"), "");
    EXPECT_NEAR(*EventTime(game, "LevelFail") - pressed, 2.5, 2 * kFrame);
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{2002});
    EXPECT_FALSE(game.SawEvent("LevelEnd"));

    ASSERT_TRUE(game.RunUntil([] { return IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"); }, 5).done());
    ASSERT_EQ(Do(game, "ad complete"), "");
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    const size_t before = game.Events("StageSuccess").size();
    ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game).size() == 2; }, 30).done());
    game.StepSeconds(1);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level2", "Level2"}));
    EXPECT_EQ(Codes(game, "StageBegin").back(), 2002);
    EXPECT_EQ(game.Events("StageSuccess").size(), before);
    EXPECT_TRUE(IsOn("MidCam"));
    glm::vec3 at = At("Heroine")->transform().position();
    EXPECT_NEAR(at.x, -6.9f, 1e-3f);
    EXPECT_NEAR(at.z, 41.6f, 1e-3f);
    // The level goes on from the boy's arrival.
    ASSERT_TRUE(game.RunUntil([] { return IsOn("NamePanel"); }, 15).done());
}

TEST(Level2FlowTest, TheNameFormatTakesThePlayersName) {
    EXPECT_EQ(Level2::FormatName("{0}? Nice, {0}!", "Zoe"), "Zoe? Nice, Zoe!");
    EXPECT_EQ(Level2::FormatName("no placeholder", "Zoe"), "no placeholder");
    EXPECT_EQ(Level2::FormatName("{0}", "{0}"), "{0}");
}

// A scene without a school target still ends the level: the walk is skipped with a log line.
TEST(Level2FlowTest, AMissingSchoolTargetSkipsTheWalkNotTheEnding) {
    sim::Sim game;
    Launch(game, 2);
    ReachTheNamePanel(game);
    ASSERT_EQ(Do(game, "press NamePanel/Box/Submit"), "");
    Find<Level2>()->schoolTarget = nullptr;
    ASSERT_EQ(Do(game, "choose Level2.chatNew 2"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(game.LogLines("no school target").size(), 1u);
    EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{2001, 2002}));
}
