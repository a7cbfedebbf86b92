#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

int Pick() { return engine::Prefs::GetInt("IsTimeMachineSelected", -1); }

size_t RewardedRequests(const sim::Sim& game) {
    size_t n = 0;
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["op"] == "request" && line["type"] == "rewarded") ++n;
    return n;
}

}  // namespace

// Both picks store their value and lead on: the stage passes when the cut to the door is black
// (0.25 s) and the next level loads 2.5 s after the press. The clone costs a rewarded ad unless
// review mode is on.
TEST(Level16FlowTest, EachPickIsStoredAndLeadsThroughTheDoor) {
    struct Case {
        const char* name;
        int option;  // 1 the clone, 2 the time machine
        bool review;
        int stored;
        size_t ads;
    };
    const Case cases[] = {
        {"time machine", 2, false, 1, 0},
        {"clone with the ad", 1, false, 0, 1},
        {"clone in review mode", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        if (c.review) flow::ReviewMode(game);
        flow::Launch(game, 16);
        const double pressed = flow::Press(game, "Level16", "chat1", c.option);
        ASSERT_EQ(flow::Do(game, "until LevelEnd 10"), "");
        // The press time is taken after the ad, which runs on frozen game time.
        EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 0.25, 1.5 * kFrame);
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 2.5, 1.5 * kFrame);
        EXPECT_EQ(Pick(), c.stored);
        EXPECT_EQ(RewardedRequests(game), c.ads);
        EXPECT_TRUE(flow::IsOn("DoorCamera"));
        game.Step(3);
        EXPECT_EQ(flow::Flow(game), (std::vector<std::string>{"StageBegin 16001", "StageSuccess 16001", "LevelEnd",
                                                               "StageBegin 17001"}));
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        EXPECT_EQ(flow::SceneLoads(game).back(), "Level17");
    }
}

// A failed clone ad changes nothing: nothing stored, no stage passed, the box still open; the
// other pick then works as usual.
TEST(Level16FlowTest, AFailedCloneAdLeavesTheChoiceOpen) {
    sim::Sim game;
    game.settings.ads = "fail";
    flow::Launch(game, 16);
    flow::Press(game, "Level16", "chat1", 1);
    game.StepSeconds(3);
    EXPECT_EQ(Pick(), -1);
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
    ASSERT_EQ(flow::Do(game, "ready Level16.chat1 1"), "");
    flow::Press(game, "Level16", "chat1", 2);
    ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
    EXPECT_EQ(Pick(), 1);
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
}
