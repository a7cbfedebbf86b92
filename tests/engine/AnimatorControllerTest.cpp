/*
 * Checks how animator controller files are read, from bare text up to a whole scene. The first
 * test feeds broken JSON straight to the parser and compares the position and reason in the error.
 * The other two run in an engine world: one gives an animator a broken file and expects a single
 * logged error, the other writes a small content root to disk, loads a scene from it and plays the
 * resulting controller.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CoreFixture.h"
#include "engine/anim/Animator.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneManager.h"

namespace coretest {
namespace {

using engine::AnimatorController;

// Where a refused file is refused, and why.
TEST(AnimatorControllerTest, ABrokenFileNamesFileLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        std::string where;  // "case.json:LINE:COLUMN"
        std::string says;
    };
    const std::string head = R"({"parameters": [{"name": "T", "type": "trigger"}], "layers": [{"name": "L", "states": [{"name": "A", "length": 1}],)";
    // The expected column is that of the offending token: a bad value is reported at the value, an
    // unknown key at the key, and something missing at the object that lacks it. In "length 0",
    // two spaces, the quoted key, the colon and a space fill columns 1 to 12, so the 0 stands at
    // 13.
    const std::vector<Case> cases = {
        {"syntax", "{\"layers\": [\n  {\"name\": \"L\",, }]}", "case.json:2:16", ""},
        {"length 0", "{\"layers\": [{\"name\": \"L\", \"states\": [{\"name\": \"A\",\n  \"length\": 0}]}]}", "case.json:2:13", "above 0"},
        {"unknown key", "{\"layers\": [{\"name\": \"L\", \"states\": [{\"name\": \"A\", \"length\": 1,\n  \"lenght\": 1}]}]}", "case.json:2:3",
         "unknown key \"lenght\""},
        {"unknown target", head + "\n\"transitions\": [{\"from\": \"A\", \"conditions\": [{\"trigger\": \"T\"}],\n  \"to\": \"Nowhere\"}]}]}",
         "case.json:3:9", "no state named \"Nowhere\""},
        {"condition on a parameter of another type", head + "\n\"transitions\": [{\"from\": \"A\", \"to\": \"A\", \"conditions\": [\n    {\"float\": \"T\", \"greater\": 1}]}]}]}",
         "case.json:3:15", "is not a float"},
        {"unknown condition parameter", head + "\n\"transitions\": [{\"from\": \"A\", \"to\": \"A\", \"conditions\": [\n    {\"trigger\": \"U\"}]}]}]}",
         "case.json:3:17", "no parameter named \"U\""},
        {"parameter type", "{\"parameters\": [\n  {\"name\": \"X\", \"type\": \"double\"}], \"layers\": []}", "case.json:2:25", "\"trigger\""},
        {"a transition that would always fire", head + "\n\"transitions\": [\n  {\"from\": \"A\", \"to\": \"A\"}]}]}", "case.json:3:3",
         "needs conditions"},
        {"an event no method takes", "{\"layers\": [{\"name\": \"L\", \"states\": [{\"name\": \"A\", \"length\": 1, \"events\": [{\"time\": 0.5, \"component\": \"Animator\",\n  \"method\": \"SetTrigger\"}]}]}]}",
         "case.json:2:13", "no method \"SetTrigger\" taking no argument"},
        {"no layers", "{\"parameters\": []}", "case.json:1:1", "\"layers\""},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(c.text, "case.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::JsonError& e) {
            std::string what = e.what();
            // The position has to open the message, while the reason may stand anywhere in it.
            EXPECT_EQ(what.substr(0, c.where.size()), c.where) << c.what << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << c.what << ": " << what;
        }
    }
}

class AnimatorControllerFileTest : public CoreTest {};

// A body whose controller file is broken logs the file's own position and stays still.
TEST_F(AnimatorControllerFileTest, ABrokenFileIsALoadErrorNotACrash) {
    auto* a = engine::Object::Create("body")->AddComponent<engine::Animator>();
    EXPECT_FALSE(a->SetController(std::string(MIA_FIXTURES_DIR) + "/animators/Broken.json"));
    // Frames are stepped before the log is counted, so an error repeated on each update would
    // break the count of one below.
    world().StepFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Broken.json:6:36", "above 0"}), 1) << log.All();
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).valid);
}

// A scene names its animator's controller; it is found in data/animators of the content root.
TEST_F(AnimatorControllerFileTest, ASceneNamesItsControllerFromTheContentRoot) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory;
    // clearing it first drops leftovers of a run that stopped early.
    const fs::path root = fs::temp_directory_path() / ("mia-anim-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "animators");
    fs::create_directories(root / "scenes");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the scene load reads it.
    std::ofstream(root / "data" / "animators" / "Door.json")
        << R"({"layers": [{"name": "Base", "states": [{"name": "Shut", "length": 1}, {"name": "Open", "length": 1}]}]})";
    std::ofstream(root / "scenes" / "DoorScene.json") << R"({"objects": [{"id": "door", "name": "Door", "components": [
        {"type": "Animator", "controller": "Door", "applyRootMotion": false, "speed": 0.5, "updateMode": "UnscaledTime"}]}]})";
    engine::SceneManager::SetContentRoot(root);
    std::string error;
    const bool loaded = engine::SceneManager::LoadNow((root / "scenes" / "DoorScene.json").string(), false, &error);
    // Put back before the first ASSERT, which returns from the test on failure and would otherwise
    // leave later tests with the temporary root.
    engine::SceneManager::SetContentRoot(MIA_SOURCE_DIR);
    ASSERT_TRUE(loaded) << error;
    auto* a = engine::Object::Find("Door")->GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->applyRootMotion);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_EQ(a->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // No state has been played yet, so this is the default one, the first in the file.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
    a->Play("Open");
    // 60 frames make one second; at speed 0.5 on a state of length 1 that is 0.5 of the state.
    world().StepFrames(60);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    fs::remove_all(root);
}

}  // namespace
}  // namespace coretest
