#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/levels/series2/Level26.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 24;

// Until the grave's box takes input, then the stone or the door.
void AtTheGrave(sim::Sim& game, int option) {
    ASSERT_EQ(Do(game, "choose Level26.chat2 " + std::to_string(option)), "");
}
}  // namespace

// Every way through: the ghost costume (ad paid, or granted in review mode) or the wall, then the
// stone or the door. The ghost's stage ends 6.15 s after the grant, the climb's 0.4 s after she
// reaches the wall; the stone ends the level 9.1 s after the press and loads level 27, the door
// fails 0.2 s after the press.
TEST(Level26FlowTest, EachWayToTheGraveAndEachAnswerThere) {
    struct Case {
        int first;  // 1 ghost, 2 climb
        bool review;
        int second;  // 1 push, 2 leave
    };
    for (const Case& c : {Case{1, false, 1}, Case{1, true, 2}, Case{2, false, 1}, Case{2, false, 2}}) {
        SCOPED_TRACE(std::to_string(c.first) + (c.review ? " review " : " ") + std::to_string(c.second));
        sim::Sim game;
        if (c.review) game.settings.remoteOverrides["REVIEW_MODE"] = engine::Device::ApplicationVersion();
        story::Open(game, "Level26", kPlace);
        game.StepSeconds(1);
        EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{24001});
        EXPECT_TRUE(story::StaysShut(game, "Level26.chat1", 1.5));  // not before 3.25 s
        ASSERT_EQ(Do(game, "choose Level26.chat1 " + std::to_string(c.first)), "");
        const double pressed = engine::Time::timeExact;
        ASSERT_TRUE(game.RunUntil([&] { return game.SawEvent("StageSuccess"); }, 15).done());
        EXPECT_TRUE(story::StaysShut(game, "Level26.chat1", 0.1));
        EXPECT_EQ(*RemoteConfig::ReviewMode, c.review);
        if (c.first == 1) {
            EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 6.15, 1.5 * kFrame);
            bool fullScreenAd = false;  // the banner's own lines do not count
            for (const auto& line : game.TraceOfKind("ad")) fullScreenAd = fullScreenAd || line["type"] != "banner";
            EXPECT_EQ(fullScreenAd, !c.review);
            EXPECT_TRUE(story::IsOn("Heroine/GhostCostume"));
            EXPECT_FALSE(story::IsOn("ClosedSign"));
        }
        EXPECT_EQ(Codes(game, "StageSuccess"), std::vector<int>{24001});
        AtTheGrave(game, c.second);
        const double answered = engine::Time::timeExact;
        EXPECT_EQ(Codes(game, "StageBegin"), (std::vector<int>{24001, 24002}));
        EXPECT_FALSE(story::IsOn("Heroine/GhostCostume"));
        EXPECT_TRUE(story::StaysShut(game, "Level26.chat2", 0.1));
        if (c.second == 1) {
            ASSERT_EQ(Do(game, "until LevelEnd 12"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - answered, 9.1, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{24001, 24002}));
            game.Step(2);
            EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level26", "Level27"}));
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 2"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - answered, 0.2, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{24002});
            EXPECT_FALSE(game.SawEvent("LevelEnd"));
        }
    }
}

// An ad that fails changes nothing: the box stays open and the wall is still there to climb.
TEST(Level26FlowTest, AFailedAdLeavesTheGateAsItWas) {
    sim::Sim game;
    game.settings.ads = "fail";
    story::Open(game, "Level26", kPlace);
    ASSERT_EQ(Do(game, "choose Level26.chat1 1"), "");
    game.StepSeconds(7);
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(story::IsOn("Heroine/GhostCostume"));
    EXPECT_TRUE(story::IsOn("ClosedSign"));
    ASSERT_EQ(Do(game, "choose Level26.chat1 2"), "");
    ASSERT_TRUE(game.RunUntil([&] { return game.SawEvent("StageSuccess"); }, 15).done());
}

// A retry after leaving resumes at the grave: the gate's stage is passed without its report, the
// grave's stage begins again, and the stone still ends the level.
TEST(Level26FlowTest, ARetryAfterLeavingResumesAtTheGrave) {
    sim::Sim game;
    story::Open(game, "Level26", kPlace);
    ASSERT_EQ(Do(game, "choose Level26.chat1 2"), "");
    AtTheGrave(game, 2);
    ASSERT_EQ(Do(game, "until LevelFail 2"), "");
    game.StepSeconds(2);
    ASSERT_TRUE(story::IsOn("SuccessScreen/FailScreen/Rewind"));
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    const size_t before = game.Trace().size();
    ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 5).done());
    EXPECT_EQ(story::SceneLoads(game).back(), "Level26");
    ASSERT_EQ(Do(game, "ready Level26.chat2 4"), "");
    std::vector<int> begins, successes;
    for (size_t i = before; i < game.Trace().size(); ++i) {
        const auto& line = game.Trace()[i];
        if (line["kind"] != "event") continue;
        if (line["name"] == "StageBegin") begins.push_back(line["payload"].get<int>());
        if (line["name"] == "StageSuccess") successes.push_back(line["payload"].get<int>());
    }
    EXPECT_EQ(begins, std::vector<int>{24002});
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(story::StaysShut(game, "Level26.chat1", 0.1));
    AtTheGrave(game, 1);
    ASSERT_EQ(Do(game, "until LevelEnd 12"), "");
    EXPECT_EQ(Codes(game, "StageSuccess").back(), 24002);
}
