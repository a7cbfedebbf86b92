#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/levels/series1/Level12.h"
#include "tests/game/Level10To17Flow.h"

using flow::kFrame;

namespace {

glm::vec3 PositionOf(const std::string& path) {
    engine::Object* o = flow::At(path);
    return o ? o->transform().position() : glm::vec3(-9999.0f);
}

// Flat distance between two objects, ignoring height.
float Apart(const std::string& a, const std::string& b) {
    const glm::vec3 d = PositionOf(a) - PositionOf(b);
    return glm::length(glm::vec2(d.x, d.z));
}

Level12* Script() {
    engine::Object* level = flow::At("Level");
    return level ? level->GetComponent<Level12>() : nullptr;
}

}  // namespace

// Every answer on the bus, with the level's timings after the press: resisting loses the fight
// 2.3 s later in stage 1 (no rewind offered); at the new seat asking how passes and ends the level,
// "I forgot" fails stage 2, each 1.76 s after the press.
TEST(Level12FlowTest, EveryAnswerEndsAsItShould) {
    struct Case {
        const char* name;
        int first, second;  // options of chat1 and chat2 (0: not reached)
        std::vector<std::string> flow;
        double endAfter;  // after the last press
        bool rewindOffered;
    };
    const Case cases[] = {
        {"resist", 2, 0, {"StageBegin 12001", "StageFail 12001", "LevelFail"}, 0.251 + 0.85 + 0.15 + 0.04 + 1, false},
        {"move, then ask how", 1, 1,
         {"StageBegin 12001", "StageSuccess 12001", "StageBegin 12002", "StageSuccess 12002", "LevelEnd"}, 1.76, false},
        {"move, then forgot", 1, 2,
         {"StageBegin 12001", "StageSuccess 12001", "StageBegin 12002", "StageFail 12002", "LevelFail"}, 1.76, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim game;
        flow::Launch(game, 12);
        double pressed = flow::Press(game, "Level12", "chat1", c.first);
        EXPECT_TRUE(flow::StaysShut(game, "Level12", "chat1", 0.3));
        if (c.second) {
            // The new seat: the girl talks, and chat2 takes input 3.25 s after the seat change.
            ASSERT_TRUE(game.RunUntil([] { return flow::IsOn("SitCam3"); }, 15).done());
            pressed = flow::Press(game, "Level12", "chat2", c.second);
            // Placed at the seat on arrival, she may still drift while her walk winds down.
            EXPECT_LT(Apart("Heroine", "Bus/NewSitTarget"), 0.5f);
        }
        const bool success = c.flow.back() == "LevelEnd";
        ASSERT_EQ(flow::Do(game, success ? "until LevelEnd 10" : "until LevelFail 10"), "");
        EXPECT_EQ(flow::Flow(game), c.flow);
        EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
        EXPECT_NEAR(*game.FirstEventTime(success ? "LevelEnd" : "LevelFail") - pressed, c.endAfter, 3 * kFrame);
        game.StepSeconds(2.5);
        if (!success) {
            EXPECT_EQ(flow::IsOn("SuccessScreen/FailScreen/Rewind/RewindButton"), c.rewindOffered);
        }
    }
}

// The retry after "I forgot" opens at the new seat: the bus already parked and left there, the
// heroine seated, no opening fades; stage 1 counts as passed without a report and stage 2 begins
// at once. Asking how then ends the level.
TEST(Level12FlowTest, TheRetryResumesAtTheNewSeatWithTheBusParked) {
    sim::Sim game;
    flow::Launch(game, 12);
    flow::Press(game, "Level12", "chat1", 1);
    flow::Press(game, "Level12", "chat2", 2, 15);
    const size_t retry = flow::FailAndRewind(game, "Level12");
    const glm::vec3 parked(-0.5f, 2.0f, -37.0f);
    EXPECT_LT(glm::length(PositionOf("Bus") - parked), 1e-3f);
    EXPECT_LT(Apart("Heroine", "Bus/NewSitTarget"), 0.05f);
    EXPECT_TRUE(flow::IsOn("Bully1"));
    game.StepSeconds(1);
    EXPECT_LT(glm::length(PositionOf("Bus") - parked), 1e-3f) << "the drive-in dragged the bus";
    EXPECT_FALSE(flow::IsOn("BusComingCam"));
    const double opened = *flow::LastEventTime(game, "LevelBegin");
    ASSERT_EQ(flow::Do(game, "ready Level12.chat2 10"), "");
    EXPECT_NEAR(engine::Time::timeExact - opened, 3.25, 3 * kFrame);
    flow::Press(game, "Level12", "chat2", 1);
    ASSERT_EQ(flow::Do(game, "until LevelEnd 5"), "");
    EXPECT_EQ(flow::Flow(game, retry), (std::vector<std::string>{"StageBegin 12002", "StageSuccess 12002", "LevelEnd"}));
    EXPECT_EQ(flow::Problems(game), std::vector<std::string>{});
}

// The bullies take their seats at the back; with fewer seats than bullies one line is logged and
// the bullies without a seat stay standing, while the level goes on.
TEST(Level12FlowTest, BulliesTakeTheSeatsThereAre) {
    for (size_t seats : {3u, 2u}) {
        SCOPED_TRACE(seats);
        sim::Sim game;
        flow::Launch(game, 12);
        ASSERT_NE(Script(), nullptr);
        Script()->bulliesSitTargets.resize(seats);
        flow::Press(game, "Level12", "chat1", 1);
        ASSERT_TRUE(game.RunUntil([] { return Apart("Bully2", "Bus/BullySeat2") < 0.05f; }, 20).done());
        game.StepSeconds(3);
        EXPECT_LT(Apart("Bully1", "Bus/BullySeat1"), 0.05f);
        EXPECT_EQ(Apart("Bully3", "Bus/BullySeat3") < 0.05f, seats == 3);
        EXPECT_EQ(game.LogLines("seats").size(), seats == 3 ? 0u : 1u);
        ASSERT_EQ(flow::Do(game, "ready Level12.chat2 5"), "");
    }
}
