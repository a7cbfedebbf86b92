#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level32to37Support.h"

using namespace flow;

namespace {
constexpr int kPlace = 31;
// From an answer that leads to the walk to the level's end: the answer (2.25 s), the walk's
// lines (4.5 s), the fade to the kiss (3 s), the kiss and darts (5.7 s), the fade to the tribe's
// set (2 s) and its tilt (3.5 s).
constexpr double kAnswerToEnd = 20.95;
}  // namespace

// Every good path: the girlfriend's dare (the run through a completed ad, or the dance), then
// truth and "yes", or the rewarded dare and either answer. Three stages pass with their codes,
// the level ends once, on time, with the darts stuck in both and the tribe's set in view.
TEST(Level32FlowTest, EveryGoodAnswerEndsTheLevelAfterTheDarts) {
    struct Case {
        const char* name;
        int first;            // chat1: 1 run naked, 2 dance
        double firstToPass;   // from that press to the first stage success
        int second;           // chat2: 1 truth, 2 dare
        const char* answerBox;
        int answer;
    };
    const Case cases[] = {
        {"dance, truth, yes", 2, 9.25, 1, "Level32.chat3", 1},
        {"run, dare, kiss", 1, 7.75, 2, "Level32.chat4", 1},
        {"dance, dare, shy", 2, 9.25, 2, "Level32.chat4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        ASSERT_TRUE(Open(game, "Level32", kPlace));
        ASSERT_EQ(Do(game, "choose Level32.chat1 " + std::to_string(c.first)), "");
        const double firstPressed = engine::Time::timeExact;
        ASSERT_EQ(Do(game, "until StageSuccess 20"), "");
        EXPECT_TRUE(StaysShut(game, "Level32.chat1", 0.5));
        // A rewarded choice's ad stops the game clock, so the wait is counted in game time.
        EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - firstPressed, c.firstToPass, 2.5 * kFrame);
        ASSERT_EQ(Do(game, "choose Level32.chat2 " + std::to_string(c.second)), "");
        ASSERT_EQ(Do(game, std::string("choose ") + c.answerBox + " " + std::to_string(c.answer)), "");
        const double answered = engine::Time::timeExact;
        EXPECT_TRUE(StaysShut(game, c.answerBox, 1));
        ASSERT_EQ(Do(game, "until LevelEnd 30"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - answered, kAnswerToEnd, 3 * kFrame);

        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{31001, 31002, 31003}));
        EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{31001, 31002, 31003}));
        EXPECT_FALSE(game.SawEvent("StageFail"));
        EXPECT_FALSE(game.SawEvent("LevelFail"));
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
        EXPECT_EQ(GameLoop::Level(), kPlace + 1);
        EXPECT_TRUE(IsOn("IndianSet"));
        EXPECT_TRUE(IsOn("Heroine/Neck/BlowGun"));
        EXPECT_FALSE(IsOn("Heroine/Neck/BlowGun/Feather"));
        EXPECT_TRUE(IsOn("FriendBoy/RightShoulder/BlowGun2"));
        EXPECT_TRUE(IsOn("FriendGirl"));
        EXPECT_FALSE(IsOn("NakedGirl"));
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level32"});
    }
}

// "Hell no!" makes both cry and fails the third stage 3 s after the press. The fail screen's
// rewind (after its ad) plays the level again from the heroine's turn: the first mark lit, the
// second bottle out, the first box never opening, and stage 2 begun 1 s in.
TEST(Level32FlowTest, HellNoFailsAndTheRewindResumesAtTheSecondTurn) {
    sim::Sim game;
    ASSERT_TRUE(Open(game, "Level32", kPlace));
    ASSERT_EQ(Do(game, "choose Level32.chat1 2"), "");
    ASSERT_EQ(Do(game, "choose Level32.chat2 1"), "");
    ASSERT_EQ(Do(game, "choose Level32.chat3 2"), "");
    const double pressed = engine::Time::timeExact;
    ASSERT_EQ(Do(game, "until LevelFail 10"), "");
    EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 3.0, 2.5 * kFrame);
    EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{31003});
    EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{31001, 31002}));
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
    EXPECT_EQ(GameLoop::Level(), kPlace);

    game.StepSeconds(2);
    ASSERT_TRUE(IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"));
    const size_t before = game.Trace().size();
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    ASSERT_TRUE(game.RunUntil([&] { return SceneLoads(game).size() == 2; }, 10).done());
    const double loaded = engine::Time::timeExact;
    game.StepSeconds(1.5);
    std::vector<int> begins;
    for (size_t i = before; i < game.Trace().size(); ++i) {
        const auto& line = game.Trace()[i];
        if (line["kind"] == "event" && line["name"] == "StageBegin") begins.push_back(line["payload"].get<int>());
    }
    EXPECT_EQ(begins, std::vector<int>{31002});
    EXPECT_NEAR(Times(game, "StageBegin").back() - loaded, 1.0, 3 * kFrame);
    EXPECT_TRUE(IsOn("StageIndicator/Stages/Stage1/Done"));
    EXPECT_FALSE(IsOn("StageIndicator/Stages/Stage2/Done"));
    EXPECT_TRUE(IsOn("Bottle2"));
    EXPECT_FALSE(IsOn("Bottle1"));
    EXPECT_TRUE(StaysShut(game, "Level32.chat1", 2));
    ASSERT_EQ(Do(game, "choose Level32.chat2 1"), "");
    game.Step(2);
    EXPECT_EQ(Codes(game, "StageSuccess").back(), 31002);
}

// A failed ad for either rewarded dare leaves its box open and changes nothing; a completed one
// then runs the dare. In review mode the dare runs at once, with no ad asked for.
TEST(Level32FlowTest, TheRewardedDaresNeedTheAdUnlessInReviewMode) {
    struct Case {
        const char* placement;
        bool danceFirst;  // the dare box opens after the dance
        const char* box;
        int option;
        const char* shownAfter;  // on once the dare runs
    };
    for (const Case& c : {Case{"run_naked", false, "Level32.chat1", 1, "NakedGirl"},
                          Case{"dare", true, "Level32.chat2", 2, "chat4"}}) {
        SCOPED_TRACE(c.placement);
        {
            sim::Sim game;
            game.settings.ads = "fail";
            ASSERT_TRUE(Open(game, "Level32", kPlace));
            if (c.danceFirst) {
                ASSERT_EQ(Do(game, "choose Level32.chat1 2"), "");
                ASSERT_EQ(Do(game, std::string("ready ") + c.box + " 20"), "");
            }
            const size_t passed = game.Events("StageSuccess").size();
            ASSERT_EQ(Do(game, std::string("choose ") + c.box + " " + std::to_string(c.option)), "");
            game.StepSeconds(6);
            EXPECT_EQ(AdOps(game).front(), std::string("request ") + c.placement);
            EXPECT_NE(AdOps(game).back().find("failed"), std::string::npos);
            EXPECT_EQ(game.Events("StageSuccess").size(), passed);
            EXPECT_FALSE(IsOn(c.shownAfter));
            EXPECT_TRUE(IsOn("FriendGirl"));
            // Still open: the player may choose again, and now the ad pays out.
            ASSERT_EQ(Do(game, std::string("ready ") + c.box + " 1"), "");
            ASSERT_EQ(Do(game, "ad complete"), "");
            ASSERT_EQ(Do(game, std::string("choose ") + c.box + " " + std::to_string(c.option)), "");
            ASSERT_TRUE(game.RunUntil([&] { return IsOn(c.shownAfter); }, 4).done());
            EXPECT_TRUE(StaysShut(game, c.box, 1));
        }
        {
            sim::Sim game;
            // Review mode is on for the version the remote value names.
            game.settings.appVersion = "9.9";
            game.settings.remoteOverrides["REVIEW_MODE"] = "9.9";
            ASSERT_TRUE(Open(game, "Level32", kPlace));
            if (c.danceFirst) {
                ASSERT_EQ(Do(game, "choose Level32.chat1 2"), "");
            }
            ASSERT_EQ(Do(game, std::string("choose ") + c.box + " " + std::to_string(c.option)), "");
            ASSERT_TRUE(game.RunUntil([&] { return IsOn(c.shownAfter); }, 4).done());
            EXPECT_TRUE(*RemoteConfig::ReviewMode);
            EXPECT_TRUE(AdOps(game).empty());
        }
    }
}

// The question's close-up is raised and turned, then eased back to the pose it had, in world
// values: under a turned and raised parent it still comes back where it was.
TEST(Level32FlowTest, TheCloseUpComesBackWhereItWasWhateverItsParent) {
    sim::Sim game;
    GameLoop::Rewind = true;  // straight to the heroine's turn
    ASSERT_TRUE(Open(game, "Level32", kPlace));
    engine::Object* cam = At("CloserCam2");
    ASSERT_NE(cam, nullptr);
    engine::Object* rig = engine::Object::Create("Rig");
    rig->transform().SetPosition(glm::vec3(1, 2, 3));
    rig->transform().SetEulerAngles(glm::vec3(10, 40, 5));
    cam->transform().SetParent(&rig->transform(), true);
    const glm::vec3 position = cam->transform().position();
    const glm::quat rotation = cam->transform().rotation();

    ASSERT_TRUE(game.RunUntil([&] { return cam->activeSelf(); }, 5).done());
    EXPECT_NEAR(cam->transform().position().y, 5.0f, 1e-3f);
    ASSERT_EQ(Do(game, "ready Level32.chat2 5"), "");
    game.StepSeconds(2.1);
    EXPECT_NEAR(glm::length(cam->transform().position() - position), 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(cam->transform().rotation(), rotation)), 1.0f, 1e-4f);
}
