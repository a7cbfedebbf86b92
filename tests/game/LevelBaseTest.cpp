#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/characters/Human.h"
#include "game/levels/series2/LevelBase.h"
#include "game/ui/StageUI.h"
#include "tests/game/StoryFlow.h"
#include "tests/support/Sim.h"

namespace {

// A stage row of five marks, each with its "done" child off.
engine::Object* MakeRow() {
    engine::Object* row = engine::Object::Create("Stages");
    row->AddComponent<StageUI>();
    for (int i = 0; i < 5; ++i) {
        engine::Object* mark = engine::Object::Create("Mark" + std::to_string(i));
        mark->transform().SetParent(&row->transform(), false);
        engine::Object* done = engine::Object::Create("Done");
        done->transform().SetParent(&mark->transform(), false);
        done->SetActive(false);
    }
    return row;
}

}  // namespace

// The start sets up the row from the scene's fields: the marks in use show, the passed ones are
// lit, and the stage begin (two frame ends later) carries the code of the stage being played.
// With one stage no mark shows, but begins and ends are still reported.
TEST(LevelBaseTest, TheStartShowsTheRowAndBeginsTheStageBeingPlayed) {
    struct Case {
        int stage, stageCount;
        std::vector<bool> shown, lit;  // the first marks
        int beginCode;
    };
    const Case cases[] = {
        {0, 3, {true, true, true, false, false}, {false, false, false, false, false}, 27001},
        {2, 3, {true, true, true, false, false}, {true, true, false, false, false}, 27003},
        {0, 1, {false, false, false, false, false}, {false, false, false, false, false}, 27001},
        // A stage count below zero in a scene lights nothing.
        {-1, 2, {true, true, false, false, false}, {false, false, false, false, false}, 27001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " of " + std::to_string(c.stageCount));
        sim::Sim game;
        engine::Object* row = MakeRow();
        game.Step();  // the row's own start comes first, as in a scene
        auto* level = engine::Object::Create("Level")->AddComponent<LevelBase>();
        level->level = 27;
        level->stage = c.stage;
        level->stageCount = c.stageCount;
        game.Step();
        EXPECT_TRUE(story::Codes(game, "StageBegin").empty());  // not before the frame ends
        game.Step(3);
        EXPECT_EQ(story::Codes(game, "StageBegin"), std::vector<int>{c.beginCode});
        EXPECT_EQ(*StageUI::CurrentStage, std::max(c.stage, 0));
        for (int i = 0; i < 5; ++i) {
            engine::Transform* mark = row->transform().GetChild(i);
            EXPECT_EQ(mark->gameObject().activeSelf(), c.shown[i]) << "mark " << i;
            EXPECT_EQ(mark->GetChild(0)->gameObject().activeSelf(), c.lit[i]) << "mark " << i;
        }
        EXPECT_TRUE(game.Events("StageSuccess").empty());  // the passed stages end without reports
        StageUI::EndStage(true, false);
        EXPECT_EQ(story::Codes(game, "StageSuccess"), std::vector<int>{c.beginCode});
    }
}

// A rewind entry calls people from the level's wake, which may come before theirs: a person
// not woken yet still hands out its animator.
TEST(LevelBaseTest, APersonNotYetAwakeHandsOutItsAnimator) {
    sim::Sim game;
    engine::Object* mia = engine::Object::Create("Mia");
    mia->SetActive(false);  // nothing on it wakes until it comes on
    auto* animator = mia->AddComponent<engine::Animator>();
    auto* human = mia->AddComponent<Human>();
    EXPECT_EQ(human->GetAnimator(), animator);
    mia->SetActive(true);
    EXPECT_EQ(human->animator.Get(), animator);
}
