#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/shell/RemoteConfig.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

// The heroine's animator is in (or fading into) `state` on its base layer.
bool HeroineIn(const char* state) {
    engine::Object* heroine = flow::At("Heroine");
    auto* animator = heroine ? heroine->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return false;
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state) ||
           (animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).IsName(state));
}

}  // namespace

// Both answers pass the stage at the reward or the press and end the level with the success
// screen; the punch is a soft-fight kick unless that setting is off, and costs a rewarded ad
// unless review mode is on.
TEST(Level11FlowTest, PunchingOrDumpingHimBothEndTheLevel) {
    struct Case {
        const char* name;
        int option;  // 1 punch him, 2 dump him
        bool review;
        bool softFight;
        size_t ads;
        const char* fightState;  // the heroine's state when her line comes, or nullptr
    };
    const Case cases[] = {
        {"punch with the ad, soft fight", 1, false, true, 1, "SoftFight"},
        {"punch with the ad, hard fight", 1, false, false, 1, "Punch"},
        {"punch in review mode", 1, true, true, 0, "SoftFight"},
        {"dump him", 2, false, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        if (c.review) flow::ReviewMode(game);
        flow::Launch(game, 11);
        RemoteConfig::SoftFightEnabled = c.softFight;
        // The box opens once she has seen the bears and reached the second door.
        EXPECT_TRUE(flow::StaysShut(game, "Level11", "chat1", 5));
        const double pressed = flow::Press(game, "Level11", "chat1", c.option);
        // The ad runs on frozen game time, so the reward too comes at the press's game time.
        ASSERT_EQ(flow::Do(game, "until StageSuccess 5"), "");
        EXPECT_NEAR(*game.FirstEventTime("StageSuccess"), pressed, 1.5 * kFrame);
        EXPECT_TRUE(flow::StaysShut(game, "Level11", "chat1", 0.5));
        size_t ads = 0;
        for (const auto& line : game.TraceOfKind("ad"))
            if (line["op"] == "request") ++ads;
        EXPECT_EQ(ads, c.ads);
        ASSERT_TRUE(game.RunUntil([] { return flow::IsOn("GetOutBubble"); }, 10).done());
        const double toldOff = engine::Time::timeExact;
        if (c.fightState) {
            EXPECT_TRUE(HeroineIn(c.fightState));
        }
        EXPECT_TRUE(flow::IsOn("PunchCam"));
        ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
        // Her line comes 0.44 s after the blow and 1 s before the end; after a yell, 2.5 s before it.
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - toldOff, c.option == 1 ? 1.0 : 2.5, 1.5 * kFrame);
        EXPECT_EQ(flow::Flow(game), (std::vector<std::string>{"StageBegin 11001", "StageSuccess 11001", "LevelEnd"}));
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        ASSERT_EQ(flow::Do(game, "until SuccessUIShow 2"), "");
        EXPECT_NEAR(*game.FirstEventTime("SuccessUIShow") - *game.FirstEventTime("LevelEnd"), 0.5, 1.5 * kFrame);
    }
}

// A failed punch ad changes nothing: the box stays open and the stage unpassed; dumping him then
// works as usual.
TEST(Level11FlowTest, AFailedPunchAdLeavesTheChoiceOpen) {
    sim::Sim game;
    game.settings.ads = "fail";
    flow::Launch(game, 11);
    flow::Press(game, "Level11", "chat1", 1);
    game.StepSeconds(2);
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(flow::IsOn("PunchCam"));
    flow::Press(game, "Level11", "chat1", 2, 1);
    ASSERT_EQ(flow::Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    EXPECT_FALSE(game.SawEvent("LevelFail"));
}
