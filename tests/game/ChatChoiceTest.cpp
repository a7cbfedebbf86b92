/*
 * Runs short touch scripts against fixture scenes in the simulator and checks the exit code, the
 * failure text and the events left in the trace. A script step finds the chat box either through a
 * field of the level component or through an object path, and the chosen option is expected to
 * lead to GoodChoice or BadChoice. Play wraps one whole run, and Raised searches the trace it
 * returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/shell/GameLoop.h"
#include "game/ui/ChatBox.h"
#include "game/ui/StageUI.h"
#include "tests/support/SimScript.h"

// The smallest level with a choice: the box comes up as the level starts, the first option
// passes the stage and ends the level, the second fails it.
class ChoiceFixtureLevel : public engine::Component {
public:
    // The scripts use spareBox as a box whose options never become ready and marker as a reference
    // that holds no ChatBox.
    engine::Ref<ChatBox> chatBox;
    engine::Ref<ChatBox> spareBox;
    engine::Ref<engine::Object> marker;

    void Start() override {
        StageUI::SetStageUI(1, 1);
        // With a delay of 0.5 s the panel fades from 0.5 to 0.75 s and the options from 1.0 to
        // 1.25 s, which the last test relies on.
        if (chatBox) chatBox->ShowChatBoxWithAnim(0.5f);
    }
    void GoodChoice() {
        chatBox->HideChatBoxWithAnim();
        StageUI::EndStage(true, false);
        GameLoop::LevelEnd();
    }
    void BadChoice() {
        chatBox->HideChatBoxWithAnim();
        StageUI::FailStage();
        GameLoop::LevelFail();
    }
};

// Scripts name these fields as text, and nothing in this file calls the two methods directly, so
// renaming a member here also means changing what refers to it by name.
REFLECT(ChoiceFixtureLevel, FIELDS(chatBox, spareBox, marker), METHODS(GoodChoice, BadChoice))

namespace {

struct Played {
    // Starts as a failure, so a result that was not filled in cannot pass for a good run.
    int code = 1;
    std::string failure;
    std::string trace;
};

Played Play(const std::string& script, const std::string& fixture = "choice_level.json") {
    sim::SimRequest request;
    request.scene = std::string(MIA_FIXTURES_DIR) + "/" + fixture;
    request.script = script;
    std::ostringstream trace;
    // The request keeps only the stream's address, so the stream has to outlive RunSim.
    request.traceOut = &trace;
    Played p;
    p.code = sim::RunSim(request, p.failure);
    p.trace = trace.str();
    return p;
}

// The closing quote makes this match whole names: LevelEnd does not match a longer name that
// starts with it. The trace must be written without a space after the colon.
bool Raised(const Played& p, const std::string& event) {
    return p.trace.find("\"name\":\"" + event + "\"") != std::string::npos;
}

TEST(ChatChoiceTest, AChoiceLevelPlaysThroughOnAScript) {
    struct Case {
        const char* fixture;
        const char* script;
        const char* raised;
        const char* notRaised;
    };
    const Case cases[] = {
        {"choice_level.json", "ready ChoiceFixtureLevel.chatBox 3; choose ChoiceFixtureLevel.chatBox 1; until LevelEnd 2", "LevelEnd",
         "LevelFail"},
        {"choice_level.json", "choose ChoiceFixtureLevel.chatBox 2; until LevelFail 2", "LevelFail", "LevelEnd"},
        {"choice_level.json", "choose @choice 1; until StageSuccess 2", "StageSuccess", "StageFail"},
        // Wired in scene data alone, as the plain mia-sim runs it.
        {"choice_timeline.json", "choose @choice 1; until LevelEnd 3", "LevelEnd", "LevelFail"},
        {"choice_timeline.json", "choose @choice 2; until LevelFail 3", "LevelFail", "LevelEnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Played p = Play(c.script, c.fixture);
        EXPECT_EQ(p.code, 0) << p.failure;
        EXPECT_TRUE(Raised(p, c.raised));
        EXPECT_FALSE(Raised(p, c.notRaised));
    }
}

TEST(ChatChoiceTest, ChoiceStepsSayWhyTheyCannotGoOn) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // The whole message is compared: the step as written, then the reason. The number after ready
    // is a limit in seconds, while the number after choose is an option counted from 1.
    const Case cases[] = {
        {"choose ChoiceFixtureLevel.chatBox 3", "step 'choose ChoiceFixtureLevel.chatBox 3': ChoiceFixtureLevel.chatBox has no option 3"},
        {"ready ChoiceFixtureLevel.spareBox 1",
         "step 'ready ChoiceFixtureLevel.spareBox 1': the options of ChoiceFixtureLevel.spareBox could not take input within 1 s"},
        {"choose ChoiceFixtureLevel.marker 1", "step 'choose ChoiceFixtureLevel.marker 1': ChoiceFixtureLevel.marker holds no ChatBox"},
        {"choose ChoiceFixtureLevel.nothing 1",
         "step 'choose ChoiceFixtureLevel.nothing 1': ChoiceFixtureLevel has no reference field nothing"},
        {"choose NoSuchLevel.chatBox 1", "step 'choose NoSuchLevel.chatBox 1': there is no component type NoSuchLevel"},
        {"choose @events 1", "step 'choose @events 1': events has no ChatBox"},
        {"choose @nowhere 1", "step 'choose @nowhere 1': there is no object at nowhere in the loaded scenes (waited 120 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Played p = Play(c.script);
        EXPECT_EQ(p.code, 1);
        EXPECT_EQ(p.failure, c.failure);
    }
}

TEST(ChatChoiceTest, AChoiceWaitsUntilItsOptionCanBePressed) {
    // The options fade in from 1 s to 1.25 s of game time after the level starts; the tap
    // comes as soon as the first one takes input, and its release clicks it.
    Played p = Play("choose ChoiceFixtureLevel.chatBox 1");
    EXPECT_EQ(p.code, 0) << p.failure;
    std::istringstream lines(p.trace);
    std::optional<double> endedAt;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is skipped.
        // In an object without one of the keys, the lookup gives null and the comparison fails.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["kind"] == "event" && j["name"] == "LevelEnd") {
            endedAt = j["t"].get<double>();
            break;
        }
    }
    ASSERT_TRUE(endedAt);
    EXPECT_GE(*endedAt, 1.25);
    // Allows four frames of 1/60 s, so the end must come by about 1.317 s.
    EXPECT_LT(*endedAt, 1.25 + 4.0 / 60);
}

}  // namespace
