#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/series2/LevelBazaar.h"
#include "game/levels/series2/LevelHomeBoring.h"
#include "game/levels/series2/LevelIsland.h"
#include "game/levels/series2/LevelMarina.h"
#include "game/ui/StageUI.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

using story::kFrame;

// Each fail-ending scene, opened as the failing level opens it (that level's place saved and its
// stage row still current): it loads no level and raises no level or stage start of its own,
// fails at its own moment with the failing level's stage code, offers the rewind only when that
// level had passed a stage, and its Restart plays the failing level again.
TEST(SecondSeriesFailScenesTest, EachFailsTheLevelThatLoadedItAndRestartsIt) {
    struct Case {
        const char* scene;
        int place;            // of the failing level
        const char* level;    // its scene
        int passed;           // stages it had passed
        const char* countFrom;  // "" from the first frame's end; else when this bubble comes on
        double countShift;      // seconds before that moment the count starts
        double failsAfter;
    };
    const Case cases[] = {
        // The bazaar's conversation starts at her arrival; her bubble comes in 0.25 s later.
        {"Bazaar", 26, "Level27a", 0, "GirlBubble", 0.25, 9.25},
        // Black 0.25 + 0.9 + the curtain's 0.5 s after the first frame, then 2 s in the water.
        {"Fail-Marina", 27, "Level28", 0, "", 0, 0.25 + 0.9 + 0.5 + 2.0},
        {"Fail-Island", 30, "Level31", 0, "", 0, 0.75 + 2 + 1.5},
        // Level 45 sends her home after passing its first stage.
        {"HomeBoring", 42, "Level45", 1, "", 0, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        sim::Sim game;
        StageUI::CurrentLevel = c.place;
        StageUI::CurrentStage = c.passed;
        story::Open(game, c.scene, c.place);
        double from = engine::Time::timeExact + kFrame;
        if (*c.countFrom) {
            auto on = story::WhenOn(game, c.countFrom, 20);
            ASSERT_TRUE(on);
            from = *on - c.countShift;
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.SawEvent("LevelFail"); }, 20).done());
        EXPECT_NEAR(*game.FirstEventTime("LevelFail") - from, c.failsAfter, 1.5 * kFrame);
        EXPECT_EQ(story::Codes(game, "StageFail"), std::vector<int>{c.place * 1000 + c.passed + 1});
        EXPECT_EQ(story::Codes(game, "LevelFail"), std::vector<int>{c.place});
        EXPECT_TRUE(game.Events("LevelBegin").empty());
        EXPECT_TRUE(game.Events("StageBegin").empty());
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        EXPECT_EQ(story::SceneLoads(game), std::vector<std::string>{c.scene});

        game.StepSeconds(2);
        ASSERT_TRUE(story::IsOn("SuccessScreen/FailScreen"));
        EXPECT_EQ(story::IsOn("SuccessScreen/FailScreen/Rewind"), c.passed > 0);
        game.StepSeconds(6);  // past the rewind offer, when there is one
        ASSERT_EQ(story::Do(game, "press SuccessScreen/FailScreen/Restart"), "");
        game.Step(3);
        EXPECT_EQ(story::SceneLoads(game), (std::vector<std::string>{c.scene, c.level}));
        EXPECT_EQ(story::Codes(game, "LevelFail").size(), 1u);
    }
}

// The directors' event-system check: the scene's own comes on only when none is current.
TEST(SecondSeriesFailScenesTest, TheSceneEventSystemComesOnOnlyWhenNoneIsCurrent) {
    enum Director { Bazaar, HomeBoring, Marina, Island };
    for (Director d : {Bazaar, HomeBoring, Marina, Island}) {
        for (bool oneRuns : {false, true}) {
            SCOPED_TRACE(std::to_string(d) + (oneRuns ? " with one running" : " with none"));
            sim::Sim game;
            if (oneRuns) engine::Object::Create("Running")->AddComponent<engine::EventSystem>();
            engine::Object* spare = engine::Object::Create("Spare");
            spare->AddComponent<engine::EventSystem>();
            spare->SetActive(false);
            engine::Ref<engine::Object> ref(spare);
            engine::Object* director = engine::Object::Create("Director");
            switch (d) {
                case Bazaar: director->AddComponent<LevelBazaar>()->eventSystem = ref; break;
                case HomeBoring: director->AddComponent<LevelHomeBoring>()->eventSystem = ref; break;
                case Marina: director->AddComponent<LevelMarina>()->eventSystem = ref; break;
                case Island: director->AddComponent<LevelIsland>()->eventSystem = ref; break;
            }
            game.Step(2);
            EXPECT_EQ(spare->activeSelf(), !oneRuns);
            EXPECT_NE(engine::EventSystem::current(), nullptr);
        }
    }
}
