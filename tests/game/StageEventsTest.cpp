/*
 * Checks how stage progress turns into event codes and lit marks, driving the static StageUI calls
 * directly instead of playing a level. The fixture writes a throwaway content folder, loads "Boot"
 * from it and steps one frame, so a test begins with a running world. Tests then save a level
 * through GameLoop, announce the scene's level and stage count with SetStageUI, and pass, fail or
 * begin stages. Results are read back from the recorded events, the marks' active flags and the
 * static CurrentLevel and CurrentStage. Those statics are shared by the whole process, so a test
 * sets what it depends on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/Events.h"
#include "game/shell/GameLoop.h"
#include "game/ui/RewindUI.h"
#include "game/ui/StageUI.h"
#include "tests/support/Sim.h"

namespace stage_test {

namespace fs = std::filesystem;

std::vector<int> Codes(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& line : game.Events(event)) out.push_back(line["payload"].get<int>());
    return out;
}

// A build of "Boot" and 40 playable scenes; Boot's GameLoop loads nothing by itself.
class StageEventsTest : public ::testing::Test {
protected:
    StageEventsTest() {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the path, hence the wipe before it is filled.
        root = fs::temp_directory_path() / ("mia-stage-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scenes" / "prefabs");
        std::string list = "\"Boot\"";
        for (int i = 1; i <= 40; ++i) list += ", \"L" + std::to_string(i) + "\"";
        std::ofstream(root / "scenes" / "build.json") << "{\"scenes\": [" << list << "]}";
        // Only Boot gets a scene file. L1 to L40 are just names in the build list, enough for
        // counting levels but not for loading one.
        std::ofstream(root / "scenes" / "Boot.json")
            << R"({"objects": [{"id": "Loop", "components": [{"type": "GameLoop", "dontLoadAutoLevel": true, "excludeLevels": ["Boot"]}]}]})";
        sim::SimOptions options;
        options.contentRoot = root;
        game = std::make_unique<sim::Sim>(options);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(game->LoadSceneNow("Boot"));
        game->Step();
    }
    ~StageEventsTest() override {
        // The game goes first, while its content still exists. The content root is process-wide,
        // so it is pointed back at the source tree for the tests that follow.
        game.reset();
        engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
        fs::remove_all(root);
    }

    // A row of `marks` stage marks, each with its inactive "done" mark.
    StageUI* MakeRow(int marks) {
        engine::Object* row = engine::Object::Create("Stages");
        for (int i = 0; i < marks; ++i) {
            engine::Object* mark = engine::Object::Create("Mark" + std::to_string(i + 1), &row->transform());
            engine::Object::Create("Done", &mark->transform())->SetActive(false);
        }
        // The row component is added after its marks exist, and the step gives it a frame to start
        // before the test uses it.
        auto* ui = row->AddComponent<StageUI>();
        game->Step();
        return ui;
    }
    static bool MarkShown(StageUI* row, int i) { return row->transform().GetChild(i)->gameObject().activeSelf(); }
    // Looks the done mark up by position, so it must be the first child of its mark. A mark
    // without children cannot be passed here.
    static bool DoneLit(StageUI* row, int i) { return row->transform().GetChild(i)->GetChild(0)->gameObject().activeSelf(); }

    fs::path root;
    std::unique_ptr<sim::Sim> game;
};

TEST_F(StageEventsTest, TheLevelInStageCodesCountsCompletedCycles) {
    // 41 scenes are listed and Boot's GameLoop excludes "Boot", which leaves 40.
    ASSERT_EQ(GameLoop::GetUsableSceneCount(), 40);
    struct Case {
        int savedLevel, sceneLevel, expected;
    };
    // The saved level supplies the completed cycles and the scene supplies the level within the
    // cycle. Saved 80 is still in the second cycle, (80 - 1) / 40 = 1, so scene level 3 gives 40 +
    // 3 = 43. Saved 81 has two cycles behind it, so scene level 1 gives 81.
    const Case cases[] = {{45, 5, 45}, {5, 5, 5}, {40, 40, 40}, {41, 1, 41}, {81, 1, 81}, {80, 3, 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        GameLoop::SetLevel(c.savedLevel);
        StageUI::SetStageUI(c.sceneLevel, 3);
        EXPECT_EQ(*StageUI::CurrentLevel, c.expected);
    }
    // A code is level * 1000 plus the zero-based stage plus one: 12 * 1000 + 0 + 1 = 12001.
    EXPECT_EQ(StageUI::GetCustomLevelNumber(12, 0), 12001);
    EXPECT_EQ(StageUI::GetCustomLevelNumber(12, 1), 12002);
}

TEST_F(StageEventsTest, TheRowShowsExactlyTheLevelsStages) {
    StageUI* row = MakeRow(5);
    StageUI::SetStageUI(5, 3);
    EXPECT_TRUE(MarkShown(row, 0) && MarkShown(row, 1) && MarkShown(row, 2));
    EXPECT_FALSE(MarkShown(row, 3) || MarkShown(row, 4));
    StageUI::SetStageUI(5, 1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(MarkShown(row, i)) << "a single-stage level shows no row";
}

TEST_F(StageEventsTest, SuccessesLightMarksAndAdvanceTheCodeUpToTheRowsEnd) {
    StageUI* row = MakeRow(2);
    GameLoop::SetLevel(12);
    StageUI::SetStageUI(12, 2);
    RewindUI::_SkipRewind = true;
    StageUI::EndStage(true, false);
    EXPECT_FALSE(*RewindUI::_SkipRewind) << "a stage success offers the rewind again";
    EXPECT_TRUE(DoneLit(row, 0));
    EXPECT_FALSE(DoneLit(row, 1));
    StageUI::EndStage(true, false);
    StageUI::EndStage(true, false);  // more than the row has
    StageUI::FailStage();
    StageUI::FailStage();
    // A success reports the stage being passed, then the count moves on: counts 0, 1 and 2 give
    // 12001, 12002 and 12003. The count stops at 2, so both failures report 12003, and failing
    // does not move it.
    EXPECT_EQ(Codes(*game, "StageSuccess"), (std::vector<int>{12001, 12002, 12003}));
    EXPECT_EQ(Codes(*game, "StageFail"), (std::vector<int>{12003, 12003}));
    EXPECT_EQ(*StageUI::CurrentStage, 2);
    EXPECT_TRUE(DoneLit(row, 1));
}

// A passed-stage count below 0, or a mark without its "done" child, lights nothing and breaks
// nothing.
TEST_F(StageEventsTest, ACountBelowZeroOrABareMarkLightsNothing) {
    StageUI* row = MakeRow(2);
    // The bare mark becomes the third child, at index 2, with no done child to light.
    engine::Object::Create("Bare", &row->transform());
    GameLoop::SetLevel(3);
    StageUI::SetStageUI(3, 3);
    StageUI::CurrentStage = -1;
    StageUI::EndStage(true, false);
    EXPECT_EQ(*StageUI::CurrentStage, 0);
    EXPECT_FALSE(DoneLit(row, 0));
    EXPECT_EQ(Codes(*game, "StageSuccess").size(), 1u);
    // The pass now lands on the bare mark: nothing can be lit, yet the count must still go from 2
    // to 3.
    StageUI::CurrentStage = 2;
    StageUI::EndStage(true, false);
    EXPECT_EQ(*StageUI::CurrentStage, 3);
}

TEST_F(StageEventsTest, ADelayedBeginReportsTheCodeOfTwoFrameEndsLater) {
    MakeRow(3);
    GameLoop::SetLevel(7);
    StageUI::SetStageUI(7, 3);
    StageUI::BeginStage(false);
    EXPECT_EQ(Codes(*game, "StageBegin"), std::vector<int>{7001}) << "reported at once";
    StageUI::BeginStage(true);
    // The delayed begin must read the count when it reports, not when it is called. The pass moves
    // the count from 0 to 1 in between, so the code is 7002; a code taken at the call would be
    // 7001.
    StageUI::EndStage(false, false);  // a rewind entry passing stage 1 in the same frame
    EXPECT_EQ(Codes(*game, "StageBegin").size(), 1u);
    game->Step();
    EXPECT_EQ(Codes(*game, "StageBegin").size(), 1u) << "one frame end is not enough";
    game->Step();
    EXPECT_EQ(Codes(*game, "StageBegin"), (std::vector<int>{7001, 7002}));
    EXPECT_TRUE(Codes(*game, "StageSuccess").empty()) << "a rewind entry reports no success";
}

// A level script that sets up its row and passes a stage as it starts, as a rewind entry does.
class StageFixtureLevel : public engine::Component {
public:
    void Start() override {
        StageUI::SetStageUI(3, 3);
        StageUI::EndStage(false, false);
        StageUI::BeginStage(true);
    }
};

TEST_F(StageEventsTest, TheRowResetsItsCountBeforeLevelScriptsStart) {
    StageUI::CurrentStage = 2;  // what the previous scene left
    GameLoop::SetLevel(3);
    {
        engine::World::WakeBatch batch(game->world());
        // Created ahead of the row on purpose: the script's pass survives only if the row clears
        // the old count before any Start runs, whatever the creation order.
        engine::Object::Create("Level")->AddComponent<StageFixtureLevel>();  // first in the scene
        engine::Object* row = engine::Object::Create("Stages");
        for (int i = 0; i < 3; ++i) engine::Object::Create("Done", &engine::Object::Create("Mark", &row->transform())->transform());
        row->AddComponent<StageUI>();
    }
    game->StepSeconds(0.1);
    // The leftover 2 is reset to 0 and the script's pass makes it 1. A reset after the script
    // would leave 0.
    EXPECT_EQ(*StageUI::CurrentStage, 1);
    EXPECT_EQ(Codes(*game, "StageBegin"), std::vector<int>{3002});
}

TEST_F(StageEventsTest, ANewRowReplacesTheOldOne) {
    StageUI* first = MakeRow(1);
    // Taken before the second row exists, since the raw pointer cannot tell that its row has been
    // destroyed.
    engine::Ref<StageUI> firstRef(first);
    StageUI* second = MakeRow(1);
    game->Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(StageUI::instance->Get(), second);
}

}  // namespace stage_test

