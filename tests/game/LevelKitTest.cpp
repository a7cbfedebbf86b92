/*
 * Plays real level scenes in a simulated game and checks the parts they share: the late event
 * system, the swipe codes, the credit line behind three-finger taps and the sound board. StartAt
 * stores the level number as a preference and loads the scene, then RunSteps or raw touches drive
 * it. Results are read back from the trace, the reported events and the live objects. The tests
 * that try several cases build a new game for each, so one case's scene loads and events don't
 * count towards the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/shell/CommonAudio.h"
#include "game/ui/MessageBoxControl.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

// What every level scene gets from the level kit, tried in a real level scene.
namespace {

// Walks inactive objects too, which the event system test relies on: it looks the object up while
// it is still off. With several objects of one name the first in order wins, and null means there
// is none.
engine::Object* FindAny(const std::string& name) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (o->name == name) return o;
    return nullptr;
}

// Keeps the trace order, so the scene a test starts in comes first: a skip from level 1 to the
// next gives Level1, Level2.
std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

// An empty result means every step went through. A script that doesn't parse returns the parse
// error and runs nothing, so callers compare the result with "".
std::string RunSteps(sim::Sim& game, const std::string& script) {
    std::string error;
    auto steps = sim::ParseScript(script, &error);
    if (!steps) return error;
    return sim::RunScript(game, *steps);
}

// A failed ASSERT here leaves only this helper; the calling test is marked as failed but still
// goes on to its next line.
void StartAt(sim::Sim& game, int level) {
    game.SetPref("CurrentLevel", std::to_string(level));
    ASSERT_TRUE(game.LoadSceneNow("Level" + std::to_string(level)));
}

}  // namespace

// The kit's event system is off in the file and comes on a tenth of a second into the level.
TEST(LevelKitTest, TheKitsEventSystemComesOnThroughTheCheck) {
    sim::Sim game;
    StartAt(game, 1);
    game.Step();
    engine::Object* events = FindAny("EventSystem");
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->activeSelf());
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    // One frame plus 0.15 s is just past the tenth of a second at which the object comes on.
    game.StepSeconds(0.15);
    EXPECT_TRUE(events->activeSelf());
    EXPECT_EQ(engine::EventSystem::current(), events->GetComponent<engine::EventSystem>());
}

// The developer swipe codes, swiped on the screen of a level: each runs its action.
TEST(LevelKitTest, SwipeCodesWorkInALevelScene) {
    struct Case {
        int level;
        const char* swipes;
        float timeScale;
        std::vector<std::string> loads;
        bool levelEnds;
    };
    // In order: time runs three times as fast; the level ends and the next one loads; the previous
    // level loads without a level end; and a mix that matches no code leaves speed, scene and
    // level alone.
    const Case cases[] = {
        {1, "swipe up; swipe down; swipe up; swipe down", 3.0f, {"Level1"}, false},
        {1, "swipe right; swipe right; swipe right; swipe left", 1.0f, {"Level1", "Level2"}, true},
        {2, "swipe left; swipe left; swipe left; swipe right", 1.0f, {"Level2", "Level1"}, false},
        {1, "swipe up; swipe left; swipe down; swipe up", 1.0f, {"Level1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swipes);
        sim::Sim game;
        StartAt(game, c.level);
        // The first 0.2 s take the level past the moment its event system comes on, before the
        // first swipe is made.
        ASSERT_EQ(RunSteps(game, std::string("wait 0.2; ") + c.swipes + "; wait 0.1"), "");
        EXPECT_FLOAT_EQ(engine::Time::timeScale, c.timeScale);
        EXPECT_EQ(SceneLoads(game), c.loads);
        EXPECT_EQ(game.SawEvent("LevelEnd"), c.levelEnds);
        // The classifier reported each swipe.
        EXPECT_GE(game.Events("PlayerInputDecided").size(), 4u);
    }
}

// Three quick three-finger taps show the credit line in the level's message box.
TEST(LevelKitTest, ThreeFingerTapsShowTheCreditLine) {
    // The quick gap must bring the line up and the slow one must not. The 1.0 in the last check
    // only tells these two apart; it doesn't pin down the exact limit.
    for (double gap : {0.3, 1.5}) {
        SCOPED_TRACE(gap);
        sim::Sim game;
        StartAt(game, 1);
        game.StepSeconds(0.2);
        auto& in = engine::InputModule::Get();
        for (int tap = 0; tap < 3; ++tap) {
            // All three fingers go down before the next frame, so they are seen as one touch of
            // three. Each tap has its own ids (0 to 2, 10 to 12, 20 to 22), so no finger is
            // mistaken for one from an earlier tap.
            for (int f = 0; f < 3; ++f) in.BeginTouch(10 * tap + f, {200.0f + 100.0f * f, 300.0f});
            game.Step(2);
            for (int f = 0; f < 3; ++f) in.EndTouch(10 * tap + f);
            game.Step();
            game.StepSeconds(gap);
        }
        MessageBoxControl* box = engine::Object::FindObjectOfType<MessageBoxControl>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->text);
        const bool shown = box->text->text == "Thanks for playing Mia!";
        EXPECT_EQ(shown, gap < 1.0);
    }
}

// The sound board is alive in a level, its holder rides on the camera, and every clip it names
// has a sound for the window.
TEST(LevelKitTest, TheSoundBoardPlaysAndEveryClipHasASound) {
    sim::Sim game;
    StartAt(game, 1);
    game.Step();
    ASSERT_TRUE(CommonAudio::IsActive());
    CommonAudio* board = engine::Object::FindObjectOfType<CommonAudio>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(engine::Camera::main(), nullptr);
    ASSERT_NE(board->transform().parent(), nullptr);
    EXPECT_EQ(board->transform().parent()->parent(), &engine::Camera::main()->transform());

    CommonAudio::PlaySuccess();
    // Looks only at records of the success clip, so other sounds the level has played don't
    // disturb the count.
    const auto played = engine::AudioLog::RecordsOf(board->successSound);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.9f);

    std::vector<std::string> clips{board->chatBubbleSound, board->chatBoxSound, board->chatOptionClickSound,
                                   board->successSound, board->positiveSound};
    // Joins the single clips and the three lists, so a clip added to one of those lists is checked
    // without a change here.
    for (const auto* list : {&board->failSound, &board->crySound, &board->footSteps}) clips.insert(clips.end(), list->begin(), list->end());
    const std::filesystem::path sounds = std::filesystem::path(MIA_SOURCE_DIR) / "assets" / "sounds";
    for (const std::string& clip : clips) {
        EXPECT_FALSE(clip.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds / (clip + ".wav"))) << clip << " (made by ./dev sounds)";
    }
}
