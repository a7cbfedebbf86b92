#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/Human.h"
#include "game/levels/series1/Level3.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryLevelTestKit.h"

using namespace storytest;

namespace {
void LaunchClass(sim::Sim& game, bool extended, bool mathFav) {
    Launch(game, 4);
    RemoteConfig::ExtendedScenesEnabled = extended;
    Level3::IsMathFav = mathFav;
}
}  // namespace

// The right answers in the order the class asks them: without extended scenes math alone,
// whatever level 3 stored; with them the favourite first and the other after the praise. The
// last right answer passes the stage and the level ends when the curtain is black (4 s and the
// 0.5 s fade), loading level 5 at once.
TEST(Level4FlowTest, RightAnswersEndTheClassInTheOrderTheFavouriteGives) {
    struct Case {
        bool extended, mathFav;
        std::vector<std::pair<std::string, int>> answers;  // box field, right option
        const char* welcome;  // first line of the teacher, "" for the plain class
    };
    const Case cases[] = {
        {false, true, {{"chat1", 1}}, ""},
        {false, false, {{"chat1", 1}}, ""},
        {true, true, {{"chat1", 1}, {"chat2", 2}}, "Welcome to math class! I hear it's your favourite."},
        {true, false, {{"chat2", 2}, {"chat1", 1}}, "Welcome to science class! I hear it's your favourite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extended ? "extended " : "plain ") + (c.mathFav ? "math" : "science"));
        sim::Sim game;
        LaunchClass(game, c.extended, c.mathFav);
        if (c.extended) {
            ASSERT_TRUE(game.RunUntil([] { return IsOn("TeacherBubble"); }, 3).done());
            EXPECT_EQ(ShownText("TeacherBubble/main"), c.welcome);
        }
        double answered = 0;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const auto& [box, option] = c.answers[i];
            const std::string other = box == "chat1" ? "chat2" : "chat1";
            if (i == 0) {
                EXPECT_TRUE(StaysShut(game, "Level4." + other, 0.1));
            }
            ASSERT_EQ(Do(game, "choose Level4." + box + " " + std::to_string(option)), "") << box;
            answered = Now();
            EXPECT_TRUE(StaysShut(game, "Level4." + box, 0.5));
            EXPECT_EQ(game.SawEvent("StageSuccess"), i + 1 == c.answers.size());
        }
        ASSERT_EQ(Do(game, "until LevelEnd 6"), "");
        EXPECT_NEAR(*EventTime(game, "LevelEnd") - answered, 4.5, 2 * kFrame);
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{4001});
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        game.Step(3);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level4", "Level5"}));
    }
}

// The first box of the plain class opens 1.5 s in plus its 2.5 s delay, its options 0.5 s later.
TEST(Level4FlowTest, ThePlainClassAsksMathAfterTheOpening) {
    sim::Sim game;
    LaunchClass(game, false, false);
    ASSERT_EQ(Do(game, "ready Level4.chat1 8"), "");
    EXPECT_NEAR(Now(), 1.5 + 3 + 0.25, 3 * kFrame);
    EXPECT_EQ(ShownText("TeacherBubble/main"), "Welcome to class! First question: what is 12 divided by 3?");
    EXPECT_TRUE(IsOn("SecCam"));
}

// A wrong answer in either box hides it at once, she cries, and the stage and the level fail
// 3 s after the press, once, however often the wrong answer comes.
TEST(Level4FlowTest, AWrongAnswerFailsOnceAboutThreeSecondsLater) {
    struct Case {
        bool extended, mathFav;
        const char* box;
        int option;
    };
    const Case cases[] = {{false, true, "chat1", 2}, {true, true, "chat1", 2}, {true, false, "chat2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        sim::Sim game;
        LaunchClass(game, c.extended, c.mathFav);
        ASSERT_EQ(Do(game, std::string("choose Level4.") + c.box + " " + std::to_string(c.option)), "");
        const double pressed = Now();
        EXPECT_TRUE(StaysShut(game, std::string("Level4.") + c.box, 0.3));
        ASSERT_EQ(Do(game, "call Level4.Scene4MathIncorrect WalkOutTarget"), "");
        ASSERT_EQ(Do(game, "call Level4.Scene4MathCorrect WalkOutTarget"), "");
        ASSERT_EQ(Do(game, "until LevelFail 5"), "");
        EXPECT_NEAR(*EventTime(game, "LevelFail") - pressed, 3.0, 2 * kFrame);
        EXPECT_TRUE(At("Heroine")->GetComponent<Human>()->isCrying);
        game.StepSeconds(2);
        EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{4001});
        EXPECT_EQ(game.Events("LevelFail").size(), 1u);
        EXPECT_FALSE(game.SawEvent("StageSuccess"));
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
    }
}
