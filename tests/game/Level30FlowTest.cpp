#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSettings.h"
#include "game/levels/series2/Level30.h"
#include "game/shell/GameLoop.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::CodesSince;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 29;


bool SeaSet() {
    engine::Object* cam = engine::Object::FindWithTag("MainCamera");
    return story::IsOn("Set2") && !story::IsOn("Set1") && !story::IsOn("OldBoat") &&
           engine::RenderSettings::Current().fog.enabled && cam &&
           cam->GetComponent<engine::Camera>()->clearFlags == engine::CameraClearFlags::SolidColor;
}
}  // namespace

// Both answers at sea pass the first stage (the dive 1.5 s after the press, the dance 2.5 s) and
// open the shark stage (2.4 s and 5.25 s after the press). Punching passes it and loads the next
// level 2.8 s after the press, in review mode too; swimming away fails 1.5 s after the press.
TEST(Level30FlowTest, EitherWayIntoTheWaterThenTheShark) {
    struct Case {
        int first;  // 1 dive, 2 dance
        int second;  // 1 punch, 2 escape
        bool review;
        double passed, shark;
    };
    const Case cases[] = {{1, 1, false, 1.5, 2.4}, {2, 2, false, 2.5, 5.25}, {2, 1, true, 2.5, 5.25}, {1, 2, false, 1.5, 2.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + (c.review ? " review" : ""));
        sim::Sim game;
        if (c.review) game.settings.remoteOverrides["REVIEW_MODE"] = engine::Device::ApplicationVersion();
        story::Open(game, "Level30", kPlace);
        ASSERT_EQ(Do(game, "choose Level30.chat1 " + std::to_string(c.first)), "");
        double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 1.5 + 0.5 + 1 + 1.5 + 0.25, 4 * kFrame);
        EXPECT_TRUE(SeaSet());
        EXPECT_TRUE(story::StaysShut(game, "Level30.chat1", 0.3));
        ASSERT_EQ(Do(game, "until StageSuccess 4"), "");
        EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, c.passed, 1.5 * kFrame);
        ASSERT_EQ(Do(game, "choose Level30.chat2 " + std::to_string(c.second)), "");
        ASSERT_EQ(Codes(game, "StageBegin"), (std::vector<int>{29001, 29002}));
        EXPECT_NEAR(game.Events("StageBegin")[1]["t"].get<double>() - pressed, c.shark, 1.5 * kFrame);
        EXPECT_TRUE(story::IsOn("Shark"));
        EXPECT_TRUE(story::IsOn("UnderWaterCam"));
        pressed = engine::Time::timeExact;
        EXPECT_TRUE(story::StaysShut(game, "Level30.chat2", 0.3));
        if (c.second == 1) {
            ASSERT_EQ(Do(game, "until LevelEnd 4"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 2.8, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{29001, 29002}));
            game.Step(2);
            EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{"Level30", "Level31"}));
        } else {
            ASSERT_EQ(Do(game, "until LevelFail 3"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 1.5, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{29002});
            EXPECT_FALSE(story::IsOn("Crew/Boy"));
            EXPECT_TRUE(story::IsOn("FailCam"));
        }
    }
}

// A retry after the shark resumes under water: no opening fade, the sea set 0.3 s in, the first
// stage passed without its report and the shark stage begun again; punching still wins.
TEST(Level30FlowTest, ARetryAfterTheSharkResumesUnderWater) {
    sim::Sim game;
    story::Open(game, "Level30", kPlace);
    ASSERT_EQ(Do(game, "choose Level30.chat1 1"), "");
    ASSERT_EQ(Do(game, "choose Level30.chat2 2"), "");
    ASSERT_EQ(Do(game, "until LevelFail 3"), "");
    game.StepSeconds(2);
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    const size_t before = game.Trace().size();
    ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 5).done());
    const double loaded = engine::Time::timeExact;
    ASSERT_TRUE(game.RunUntil([&] { return story::IsOn("Set2"); }, 2).done());
    EXPECT_NEAR(engine::Time::timeExact - loaded, 0.3, 3 * kFrame);
    EXPECT_TRUE(SeaSet());
    ASSERT_EQ(Do(game, "choose Level30.chat2 1"), "");
    EXPECT_TRUE(story::StaysShut(game, "Level30.chat1", 0.1));
    ASSERT_EQ(Do(game, "until LevelEnd 4"), "");
    EXPECT_EQ(CodesSince(game, before, "StageBegin"), std::vector<int>{29002});
    EXPECT_EQ(CodesSince(game, before, "StageSuccess"), std::vector<int>{29002});
}
