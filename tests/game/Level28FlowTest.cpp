#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/characters/Human.h"
#include "game/levels/series2/Level28.h"
#include "game/shell/GameLoop.h"
#include "game/ui/StageUI.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::Codes;
using story::CodesSince;
using story::Do;
using story::kFrame;

namespace {
constexpr int kPlace = 27;

}  // namespace

// Swimming loads "Fail-Marina" 2 s after the press (1.5 s and the curtain) and fails there with the
// first stage's code. Finding a boat passes stage 1 1.5 s after the press and begins stage 2 3.5 s
// later; welcoming the boy passes it 5.3 s after that press and ends the level 2.25 s later, the
// walkers setting off; refusing him fails 5.3 s after the press.
TEST(Level28FlowTest, SwimmingFailsAtSeaAndTheBoyCanBeWelcomedOrRefused) {
    for (int path : {0, 1, 2}) {  // swim; boat and refuse; boat and welcome
        SCOPED_TRACE(path);
        sim::Sim game;
        story::Open(game, "Level28", kPlace);
        ASSERT_EQ(Do(game, std::string("choose Level28.chat1 ") + (path == 0 ? "1" : "2")), "");
        double pressed = engine::Time::timeExact;
        EXPECT_NEAR(pressed, 5 + 0.5 + 0.25, 4 * kFrame);  // the options come 0.5 s after the panel
        EXPECT_TRUE(story::StaysShut(game, "Level28.chat1", 0.3));
        if (path == 0) {
            ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 5).done());
            EXPECT_EQ(story::SceneLoads(game).back(), "Fail-Marina");
            EXPECT_NEAR(*story::SceneLoadTime(game, "Fail-Marina") - pressed, 2.0, 2.5 * kFrame);
            ASSERT_EQ(Do(game, "until LevelFail 10"), "");
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{27001});
            EXPECT_FALSE(game.SawEvent("StageSuccess"));
            game.StepSeconds(2);
            EXPECT_FALSE(story::IsOn("SuccessScreen/FailScreen/Rewind"));
            continue;
        }
        ASSERT_EQ(Do(game, "until StageSuccess 3"), "");
        EXPECT_NEAR(*game.FirstEventTime("StageSuccess") - pressed, 1.5, 1.5 * kFrame);
        ASSERT_EQ(Do(game, "choose Level28.chat2 " + std::to_string(path)), "");
        pressed = engine::Time::timeExact;
        EXPECT_TRUE(story::StaysShut(game, "Level28.chat2", 0.3));
        const auto begins = game.Events("StageBegin");
        ASSERT_EQ(Codes(game, "StageBegin"), (std::vector<int>{27001, 27002}));
        EXPECT_NEAR(begins[1]["t"].get<double>() - *game.FirstEventTime("StageSuccess"), 3.5, 1.5 * kFrame);
        if (path == 1) {
            ASSERT_EQ(Do(game, "until LevelFail 8"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelFail") - pressed, 5.3, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageFail"), std::vector<int>{27002});
        } else {
            auto* walker = engine::Object::Find("Walker1")->GetComponent<Human>();
            EXPECT_FALSE(walker->enabled());
            ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
            EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 7.55, 1.5 * kFrame);
            EXPECT_EQ(Codes(game, "StageSuccess"), (std::vector<int>{27001, 27002}));
            EXPECT_TRUE(walker->enabled());
            EXPECT_TRUE(story::IsOn("EndCam"));
            EXPECT_EQ(GameLoop::Level(), kPlace + 1);
        }
    }
}

// A retry after refusing the boy resumes with him already there and the second box open: the first
// stage is passed without its report, the second begins again, and welcoming him ends the level.
TEST(Level28FlowTest, ARetryAfterRefusingResumesAtTheBoysArrival) {
    sim::Sim game;
    story::Open(game, "Level28", kPlace);
    ASSERT_EQ(Do(game, "choose Level28.chat1 2"), "");
    ASSERT_EQ(Do(game, "choose Level28.chat2 1"), "");
    ASSERT_EQ(Do(game, "until LevelFail 8"), "");
    game.StepSeconds(2);
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    const size_t before = game.Trace().size();
    ASSERT_TRUE(game.RunUntil([&] { return story::SceneLoads(game).size() == 2; }, 5).done());
    game.Step(2);
    EXPECT_TRUE(story::IsOn("BoysCam"));
    EXPECT_TRUE(story::IsOn("BoyBubble"));
    ASSERT_EQ(Do(game, "ready Level28.chat2 4"), "");
    EXPECT_TRUE(story::StaysShut(game, "Level28.chat1", 0.1));
    ASSERT_EQ(Do(game, "choose Level28.chat2 2"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 10"), "");
    EXPECT_EQ(CodesSince(game, before, "StageBegin"), std::vector<int>{27002});
    EXPECT_EQ(CodesSince(game, before, "StageSuccess"), std::vector<int>{27002});
}

// With the retry flag but no stage passed (after "Fail-Marina") the flag is cleared and the level
// plays from its opening.
TEST(Level28FlowTest, ARetryWithNoPassedStagePlaysTheOpening) {
    sim::Sim game;
    GameLoop::Rewind = true;
    StageUI::CurrentStage = 0;
    story::Open(game, "Level28", kPlace);
    EXPECT_FALSE(*GameLoop::Rewind);
    EXPECT_FALSE(story::IsOn("BoysCam"));
    ASSERT_EQ(Do(game, "ready Level28.chat1 7"), "");
    EXPECT_EQ(Codes(game, "StageBegin"), std::vector<int>{27001});
}
