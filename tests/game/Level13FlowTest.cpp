#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

// The thrown rolls: active copies of a roll template, wherever they flew.
std::vector<engine::Object*> Rolls(const std::string& name) {
    std::vector<engine::Object*> out;
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(false))
        if (!o->isDestroying() && o->name == name && o->transform().parent() == nullptr) out.push_back(o);
    return out;
}

}  // namespace

// Both pranks lead into the run: stage 1 passes when they run off, stage 2 begins 4.5 s later
// and the boy's question opens 4.6 s after that. The toilet paper costs a rewarded ad unless
// review mode is on; each throw sends a new roll flying to its target.
TEST(Level13FlowTest, BothPranksEndInTheRunAndTheCarScene) {
    struct Case {
        const char* name;
        int option;  // 1 toilet paper, 2 the bell
        bool review;
        size_t ads;
        size_t rolls;  // per girl
    };
    const Case cases[] = {
        {"toilet paper with the ad", 1, false, 1, 1},
        {"toilet paper in review mode", 1, true, 0, 1},
        {"the bell", 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        if (c.review) flow::ReviewMode(game);
        flow::Launch(game, 13);
        flow::Press(game, "Level13", "chat1", c.option);
        // Follow the heroine's first roll until the run: how close it comes to its target.
        float closest = 1e9f;
        ASSERT_TRUE(game.RunUntil([&] {
                            const auto rolls = Rolls("GirlToiletPaper");
                            if (!rolls.empty()) {
                                const glm::vec3 target = flow::At("GirlPaperTarget")->transform().position();
                                closest = std::min(closest, glm::length(rolls.front()->transform().position() - target));
                            }
                            return game.SawEvent("StageSuccess");
                        }, 20).done());
        const double ran = *game.FirstEventTime("StageSuccess");
        EXPECT_TRUE(flow::IsOn("CameraRun"));
        EXPECT_EQ(flow::IsOn("ToiletPapers"), c.option == 1);
        EXPECT_EQ(Rolls("GirlToiletPaper").size(), c.rolls);
        EXPECT_EQ(Rolls("FriendToiletPaper").size(), c.rolls);
        if (c.rolls) {
            EXPECT_LT(closest, 1.0f) << "the roll never reached the house";
        }
        size_t ads = 0;
        for (const auto& line : game.TraceOfKind("ad"))
            if (line["op"] == "request") ++ads;
        EXPECT_EQ(ads, c.ads);
        ASSERT_EQ(flow::Do(game, "until StageBegin 10"), "");
        EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - ran, 4.5, 3 * kFrame);
        ASSERT_EQ(flow::Do(game, "ready Level13.chat2 10"), "");
        EXPECT_NEAR(engine::Time::timeExact - *flow::LastEventTime(game, "StageBegin"), 4.6, 3 * kFrame);
        EXPECT_EQ(flow::Flow(game), (std::vector<std::string>{"StageBegin 13001", "StageSuccess 13001", "StageBegin 13002"}));
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
    }
}

// The car scene's answers with their timings after the press: telling him fails stage 2 (3.25 s);
// "none of your business" passes it 1.5 s later and opens stage 3 1.5 s after that; the ride
// passes at the press and ends the level when the camera has risen (2.2 s); refusing fails
// stage 3 4.6 s later with no success reported for it.
TEST(Level13FlowTest, TheCarSceneAnswersEndAsTheyShould) {
    struct Case {
        const char* name;
        int second, third;  // options of chat2 and chat3 (0: not reached)
        std::vector<std::string> flow;  // from the begin of stage 2 on
        double endAfter;
    };
    const Case cases[] = {
        {"say what we did", 1, 0, {"StageBegin 13002", "StageFail 13002", "LevelFail"}, 3.25},
        {"none of his business, then the ride", 2, 1,
         {"StageBegin 13002", "StageSuccess 13002", "StageBegin 13003", "StageSuccess 13003", "LevelEnd"}, 2.2},
        {"none of his business, then hell no", 2, 2,
         {"StageBegin 13002", "StageSuccess 13002", "StageBegin 13003", "StageFail 13003", "LevelFail"}, 4.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        flow::Launch(game, 13);
        flow::Press(game, "Level13", "chat1", 2);
        ASSERT_EQ(flow::Do(game, "until StageSuccess 20"), "");
        const size_t part2 = game.Trace().size();
        double pressed = flow::Press(game, "Level13", "chat2", c.second);
        if (c.third) {
            ASSERT_EQ(flow::Do(game, "until StageSuccess 5"), "");
            EXPECT_NEAR(*flow::LastEventTime(game, "StageSuccess") - pressed, 1.5, 3 * kFrame);
            ASSERT_EQ(flow::Do(game, "until StageBegin 5"), "");
            EXPECT_NEAR(*flow::LastEventTime(game, "StageBegin") - pressed, 3.0, 3 * kFrame);
            pressed = flow::Press(game, "Level13", "chat3", c.third);
        }
        const bool success = c.flow.back() == "LevelEnd";
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 10" : "until LevelFail 10"), "");
        EXPECT_NEAR(*flow::LastEventTime(game, success ? "LevelEnd" : "LevelFail") - pressed, c.endAfter, 3 * kFrame);
        EXPECT_EQ(flow::Flow(game, part2), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        if (c.third == 2) {
            EXPECT_FALSE(flow::IsOn("Friend"));
        }
    }
}

// A failed toilet-paper ad changes nothing in the level; the bell then works as usual.
TEST(Level13FlowTest, AFailedPrankAdLeavesTheChoiceOpen) {
    sim::Sim game;
    game.settings.ads = "fail";
    flow::Launch(game, 13);
    flow::Press(game, "Level13", "chat1", 1);
    game.StepSeconds(2);
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(flow::IsOn("Camera2"));
    flow::Press(game, "Level13", "chat1", 2, 1);
    ASSERT_EQ(flow::Do(game, "until StageSuccess 20"), "");
    EXPECT_TRUE(Rolls("GirlToiletPaper").empty());
}

// A retry resumes at the start of the stage that failed: after telling the boy, at the car scene
// with stage 1 passed; after refusing the ride, at the ride question with two stages passed. The
// earlier boxes never open again.
TEST(Level13FlowTest, TheRetryResumesAtTheStageThatFailed) {
    sim::Sim game;
    flow::Launch(game, 13);
    flow::Press(game, "Level13", "chat1", 2);
    flow::Press(game, "Level13", "chat2", 1, 40);
    size_t retry = flow::FailAndRewind(game, "Level13");
    EXPECT_EQ(game.LogLines("Stage: 1").size(), 1u);
    EXPECT_TRUE(flow::IsOn("Car"));
    EXPECT_TRUE(flow::StaysShut(game, "Level13", "chat1", 3));
    flow::Press(game, "Level13", "chat2", 2);
    flow::Press(game, "Level13", "chat3", 2);
    ASSERT_EQ(flow::Do(game, "until LevelFail 10"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 13002", "StageSuccess 13002",
                                                                  "StageBegin 13003", "StageFail 13003", "LevelFail"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});

    retry = flow::FailAndRewind(game, "Level13");
    EXPECT_EQ(game.LogLines("Stage: 2").size(), 1u);
    const double opened = *flow::LastEventTime(game, "LevelBegin");
    ASSERT_EQ(flow::Do(game, "ready Level13.chat3 5"), "");
    EXPECT_NEAR(engine::Time::timeExact - opened, 2.25, 3 * kFrame);
    EXPECT_TRUE(flow::StaysShut(game, "Level13", "chat2", 0.5));
    flow::Press(game, "Level13", "chat3", 1);
    ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 13003", "StageSuccess 13003", "LevelEnd"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
}
