#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/levels/series1/Level1.h"
#include "game/levels/series1/LevelBurn.h"
#include "game/shell/GameLoop.h"
#include "game/shell/RemoteConfig.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

constexpr double kFrame = sim::Sim::kFrame;

// One script step on the running game: "" when it ran, else why not.
std::string Do(sim::Sim& game, const std::string& step) {
    std::string error;
    auto parsed = sim::ParseStep(step, &error);
    if (!parsed) return error;
    return sim::RunStep(game, *parsed);
}

// Level 1 launched from the build's first scene with a save at level 1.
void Launch(sim::Sim& game, bool extended = false) {
    game.SetPref("CurrentLevel", "1");
    const auto& build = engine::SceneManager::BuildList();
    ASSERT_FALSE(build.empty());
    ASSERT_EQ(build.front(), "Level1");
    ASSERT_TRUE(game.LoadSceneNow(build.front()));
    RemoteConfig::ExtendedScenesEnabled = extended;
}

// A box that takes no press within `seconds` (hidden, or never shown).
bool StaysShut(sim::Sim& game, const std::string& box, double seconds) {
    std::ostringstream step;
    step << "ready Level1." << box << " " << seconds;
    return Do(game, step.str()).find("could not take input") != std::string::npos;
}

std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

std::optional<double> SceneLoadTime(const sim::Sim& game, const std::string& name) {
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load" && line["name"] == name) return line["t"].get<double>();
    return std::nullopt;
}

// The object at a "root/child/..." path of the loaded scenes, switched on or not.
engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    ADD_FAILURE() << "no object at " << path;
    static engine::Object* none = nullptr;
    return none;
}

bool IsOn(const std::string& path) {
    engine::Object* o = At(path);
    return o && o->activeSelf();
}

std::string ShownText(const char* path) {
    engine::Object* o = At(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at ") + path + ">";
}

}  // namespace

// The launch opens on level 1: the father's bubble comes in, then the first box takes input
// once its options have faded in (panel 2.5 s and options 3 s after the timeline asks).
TEST(Level1FlowTest, TheLevelOpensOnTheFathersBubbleAndTheFirstChoice) {
    sim::Sim game;
    Launch(game);
    game.StepSeconds(2);
    EXPECT_EQ(SceneLoads(game), std::vector<std::string>{"Level1"});
    ASSERT_FALSE(game.Events("LevelBegin").empty());
    EXPECT_EQ(game.Events("LevelBegin").front()["payload"], 1);
    engine::Object* bubble = At("FatherBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->activeInHierarchy());
    EXPECT_FLOAT_EQ(bubble->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(ShownText("FatherBubble/main").empty());
    EXPECT_EQ(ShownText("chat1/option1/label"), "Burn this place down");
    EXPECT_EQ(ShownText("chat1/option2/label"), "Cry");
    // Not yet pressable two seconds in.
    EXPECT_TRUE(StaysShut(game, "chat1", 1));
    ASSERT_EQ(Do(game, "ready Level1.chat1 5"), "");
    EXPECT_GE(engine::Time::timeExact, 4.0);
    EXPECT_LE(engine::Time::timeExact, 4.5);
}

// Crying with extended scenes off: the stage passes at the press and the level ends 3 s later;
// the success screen's next button loads level 2. A second press on the hidden first box does
// nothing.
TEST(Level1FlowTest, CryingPassesTheStageAndTheSuccessScreenLeadsOn) {
    sim::Sim game;
    Launch(game);
    ASSERT_EQ(Do(game, "choose Level1.chat1 2"), "");
    ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
    ASSERT_TRUE(game.FirstEventTime("StageSuccess") && game.FirstEventTime("LevelEnd"));
    EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - *game.FirstEventTime("StageSuccess"), 3.0, kFrame / 2);
    EXPECT_FALSE(IsOn("Phone"));
    EXPECT_EQ(GameLoop::Level(), 2);

    EXPECT_TRUE(StaysShut(game, "chat1", 1));
    EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    EXPECT_FALSE(SceneLoadTime(game, "BurnHouse"));

    game.StepSeconds(3);
    EXPECT_TRUE(At("SuccessScreen/SuccessPanel") && At("SuccessScreen/SuccessPanel")->activeInHierarchy());
    ASSERT_EQ(Do(game, "press SuccessScreen/SuccessPanel/Next"), "");
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", "Level2"}));
}

// With extended scenes on, crying leads to the texting scene; each message choice puts its
// text on the phone and ends the level 4 s later. A hidden box takes no second press.
TEST(Level1FlowTest, EachMessageOfTheTextingSceneEndsTheLevel) {
    struct Case {
        int whom;           // option of chat2
        const char* box;    // the message box it opens
        const char* other;  // the box it leaves hidden
        int message;
        const char* shown;
    };
    const Case cases[] = {
        {1, "chatBoyFriend", "chatMom", 1, "Let's do something crazy: run away with me tonight!"},
        {1, "chatBoyFriend", "chatMom", 2, "We're done. Don't let me hear from you again."},
        {2, "chatMom", "chatBoyFriend", 1, "Mom, please come get me. Don't worry, I'm okay."},
        {2, "chatMom", "chatBoyFriend", 2, "Dad leaves me no space. Can I live with you?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.message));
        sim::Sim game;
        Launch(game, true);
        ASSERT_EQ(Do(game, "choose Level1.chat1 2"), "");
        ASSERT_EQ(Do(game, "choose Level1.chat2 " + std::to_string(c.whom)), "");
        EXPECT_FALSE(game.SawEvent("LevelEnd"));
        EXPECT_TRUE(IsOn("Phone"));
        EXPECT_TRUE(IsOn("TextCam"));
        EXPECT_FALSE(IsOn("FatherBubble"));
        // chat2 went away at its press.
        EXPECT_TRUE(StaysShut(game, "chat2", 2));
        EXPECT_TRUE(StaysShut(game, c.other, 0.5));

        ASSERT_EQ(Do(game, std::string("choose Level1.") + c.box + " " + std::to_string(c.message)), "");
        const double pressed = engine::Time::timeExact;
        game.StepSeconds(1.5);
        EXPECT_TRUE(IsOn("TextZoomCam"));
        EXPECT_EQ(ShownText("PhoneBubble/main"), c.shown);
        EXPECT_TRUE(StaysShut(game, c.box, 1));
        ASSERT_EQ(Do(game, "until LevelEnd 5"), "");
        EXPECT_NEAR(*game.FirstEventTime("LevelEnd") - pressed, 4.0, 2.5 * kFrame);
        EXPECT_FALSE(IsOn("TextZoomCam"));
        EXPECT_EQ(game.Events("LevelEnd").size(), 1u);
        EXPECT_EQ(game.Events("StageSuccess").size(), 1u);
    }
}

// The burn option: 1.5 s plus the curtain's 0.5 s later "BurnHouse" loads and fails the level
// 0.5 s after its first frame, with no stage success; the fail screen's restart plays level 1
// again.
TEST(Level1FlowTest, BurningThePlaceFailsTheLevelInBurnHouse) {
    sim::Sim game;
    Launch(game);
    ASSERT_EQ(Do(game, "choose Level1.chat1 1"), "");
    const double pressed = engine::Time::timeExact;
    EXPECT_TRUE(StaysShut(game, "chat1", 1));
    ASSERT_EQ(Do(game, "until LevelFail 5"), "");
    auto loaded = SceneLoadTime(game, "BurnHouse");
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(*loaded - pressed, 2.0, 2.5 * kFrame);
    EXPECT_NEAR(*game.FirstEventTime("LevelFail") - *loaded, 0.5, 2.5 * kFrame);
    EXPECT_TRUE(game.SawEvent("StageFail"));
    EXPECT_FALSE(game.SawEvent("StageSuccess"));
    EXPECT_FALSE(game.SawEvent("LevelEnd"));
    EXPECT_EQ(GameLoop::Level(), 1);
    // The fail scene's GameLoop loads nothing by itself.
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", "BurnHouse"}));

    game.StepSeconds(5);
    EXPECT_TRUE(At("SuccessScreen/FailScreen") && At("SuccessScreen/FailScreen")->activeInHierarchy());
    ASSERT_EQ(Do(game, "press SuccessScreen/FailScreen/Restart"), "");
    game.Step(3);
    EXPECT_EQ(SceneLoads(game), (std::vector<std::string>{"Level1", "BurnHouse", "Level1"}));
}

// The two outcomes the command line shows, through mia-sim's own runner.
TEST(Level1FlowTest, TheSimRunShowsBothOutcomes) {
    for (int option : {1, 2}) {
        sim::SimRequest request;
        request.level = 1;
        request.script = "choose Level1.chat1 " + std::to_string(option) + "; wait 10";
        std::ostringstream trace;
        request.traceOut = &trace;
        std::string failure;
        ASSERT_EQ(sim::RunSim(request, failure), 0) << failure;
        const std::string t = trace.str();
        const bool passed = t.find("\"name\":\"StageSuccess\"") != std::string::npos;
        const bool ended = t.find("\"name\":\"LevelEnd\"") != std::string::npos;
        const bool burnt = t.find("\"op\":\"load\",\"name\":\"BurnHouse\"") != std::string::npos;
        const bool failed = t.find("\"name\":\"LevelFail\"") != std::string::npos;
        EXPECT_EQ(passed && ended, option == 2) << option;
        EXPECT_EQ(burnt && failed, option == 1) << option;
    }
}
