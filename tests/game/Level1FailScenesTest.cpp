#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/series1/LevelBurn.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

constexpr double kFrame = sim::Sim::kFrame;

std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

}  // namespace

// Each fail-ending scene opened at level 1: it loads no level of its own, reports the stage
// failure and fails the level at its own moment, and never ends it.
TEST(Level1FailScenesTest, EachFailSceneFailsTheLevelOnTime) {
    struct Case {
        const char* scene;
        double failsAfter;    // seconds after the moment below
        const char* counted;  // "" from the first frame; else from when this object comes on
    };
    for (const Case& c : {Case{"BurnHouse", 0.5, ""}, Case{"Distopia", 4.25, ""}, Case{"Church", 2.0, "Bubble"}}) {
        SCOPED_TRACE(c.scene);
        sim::Sim game;
        game.SetPref("CurrentLevel", "1");
        ASSERT_TRUE(game.LoadSceneNow(c.scene));
        double from = engine::Time::timeExact + kFrame;  // the end of the first frame
        if (*c.counted) {
            auto on = game.RunUntil(
                [&] {
                    engine::Object* o = engine::Object::Find(c.counted);
                    return o && o->activeSelf();
                },
                20);
            ASSERT_TRUE(on.done());
            from = engine::Time::timeExact;
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.SawEvent("LevelFail"); }, 10).done());
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - from, c.failsAfter, 1.5 * kFrame);
        EXPECT_TRUE(game.SawEvent("StageFail"));
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{c.scene});
    }
}

// The event-system check: the scene's own event system comes on only when none is current.
TEST(Level1FailScenesTest, TheSceneEventSystemComesOnOnlyWhenNoneIsCurrent) {
    for (bool oneRuns : {false, true}) {
        SCOPED_TRACE(oneRuns);
        sim::Sim game;
        if (oneRuns) engine::Object::Create("Running")->AddComponent<engine::EventSystem>();
        engine::Object* spare = engine::Object::Create("Spare");
        spare->AddComponent<engine::EventSystem>();
        spare->SetActive(false);
        engine::Object::Create("Director")->AddComponent<LevelBurn>()->eventSystem = engine::Ref<engine::Object>(spare);
        game.Step(2);
        EXPECT_EQ(spare->activeSelf(), !oneRuns);
        ASSERT_NE(engine::EventSystem::current(), nullptr);
    }
}

// A fail-ending scene begins no level of its own, and its restart button takes no press before
// the level has failed there (an early press would skip the failure's report and energy).
TEST(Level1FailScenesTest, AFailSceneBeginsNothingAndItsRestartWaitsForTheFailure) {
    for (const char* scene : {"BurnHouse", "Distopia", "Church"}) {
        SCOPED_TRACE(scene);
        sim::Sim game;
        game.SetPref("CurrentLevel", "1");
        ASSERT_TRUE(game.LoadSceneNow(scene));
        game.StepSeconds(0.3);
        EXPECT_FALSE(game.SawEvent("LevelBegin"));
        EXPECT_FALSE(game.SawEvent("StageBegin"));
        if (std::string(scene) != "BurnHouse") continue;

        std::string error;
        auto press = sim::ParseScript("press RestartButton", &error);
        ASSERT_TRUE(press) << error;
        sim::RunScript(game, *press);
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), std::vector<std::string>{scene});

        ASSERT_TRUE(game.RunUntil([&] { return game.SawEvent("LevelFail"); }, 10).done());
        game.Step(2);
        EXPECT_EQ(sim::RunScript(game, *press), "");
        game.Step(2);
        EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{scene, "Level1"}));
        EXPECT_EQ(game.Events("LevelBegin").size(), 1u);
    }
}
