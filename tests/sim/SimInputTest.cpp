/*
 * Plays short scripts against a simulated game and checks what the on-screen controls and the raw
 * touch list report. Each case builds its own Sim and loads a fixture scene, then parses and runs
 * its script, so no scene state passes from one case to the next. The UI cases read the results
 * from the static SimProbe::calls, while the finger cases read them from a component added to the
 * loaded scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "tests/sim/SimProbe.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace {

using Strings = std::vector<std::string>;

std::string Fixture(const std::string& name) { return std::string(MIA_FIXTURES_DIR) + "/" + name; }

// Runs the script on the fixture; "" when it ran to its end.
std::string RunScript(sim::Sim& game, const std::string& script) {
    std::string error;
    auto steps = sim::ParseScript(script, &error);
    // A parse error comes back the same way as a failed step, so a case can expect either one as
    // its failure text.
    if (!steps) return error;
    return sim::RunScript(game, *steps);
}

// Calls without their frame: "Mark ok @12" reads "Mark ok".
Strings Calls() {
    Strings out;
    // The search runs from the end, so an earlier " @" inside the recorded text survives. An entry
    // with no frame, such as "Global", finds nothing and is kept whole.
    for (const std::string& c : SimProbe::calls) out.push_back(c.substr(0, c.rfind(" @")));
    return out;
}

TEST(SimInputTest, PressClicksOnlyAShownButtonThatTakesInput) {
    struct Case {
        const char* script;
        Strings calls;
        const char* failure;  // part of the failure line, or "" for a script that runs through
        const char* warning;  // part of a log line the run writes, or ""
    };
    const Case cases[] = {
        {"press canvas/ok", {"Mark ok"}, "", ""},
        {"press canvas/ok/label", {"Mark ok"}, "", ""},  // the label's tap bubbles to its button
        {"press canvas/locked", {}, "", ""},
        {"press canvas/hidden", {}, "", "reached nothing"},
        {"press canvas/under", {}, "", "reached canvas/cover"},
        {"press canvas/ok; press canvas/locked; press canvas/ok", {"Mark ok", "Mark ok"}, "", ""},
        {"type canvas/name Mia Rose", {"Mark Mia Rose"}, "", ""},
        {"press canvas/nope", {}, "there is no object at canvas/nope", ""},
        {"type canvas/ok Mia", {}, "there is no input field at canvas/ok", ""},
        {"press probe", {}, "probe is on no canvas", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        sim::Sim game;
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(Fixture("ui_press.json"), &error)) << error;
        // The list is static and outlives the Sim. Clearing it after the load leaves just what the
        // script itself caused.
        SimProbe::calls.clear();
        const std::string failure = RunScript(game, c.script);
        if (*c.failure) {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        } else {
            EXPECT_EQ(failure, "");
        }
        EXPECT_EQ(Calls(), c.calls);
        if (*c.warning) {
            EXPECT_EQ(game.LogLines(c.warning).size(), 1u);
        }
    }
    SimProbe::calls.clear();
}

// What the touches of each frame were, as "0 Began 540,1170".
class TouchRecorder : public engine::Component {
public:
    Strings frames;
    void Update() override {
        std::string line;
        for (const engine::Touch& t : engine::Input::touches()) {
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            char text[80];
            // The phase is used as an index, so the names must stay in the order of the enum's
            // values.
            std::snprintf(text, sizeof text, "%d %s %g,%g", t.fingerId, names[static_cast<int>(t.phase)], t.position.x, t.position.y);
            line += text;
        }
        // Frames without a touch are skipped, so the trailing wait adds no entries unless a finger
        // is still down.
        if (!line.empty()) frames.push_back(line);
    }
};

TEST(SimInputTest, TapHoldAndSwipeMoveAFingerOverTheScreen) {
    struct Case {
        const char* script;
        Strings frames;
    };
    // Half a second is 30 frames at 60 a second: one Began and 29 Stationary, with Ended in the
    // frame after them.
    const Strings still(29, "0 Stationary 540,585");
    Strings hold{"0 Began 540,585"};
    hold.insert(hold.end(), still.begin(), still.end());
    hold.push_back("0 Ended 540,585");
    // Fractions scale to a 1080 by 2340 screen, so 0.5 0.25 is 540,585. A swipe covers 0.35 to
    // 0.65 of its axis in six moves of 0.05: upwards that is 819 + 6 * 117 = 1521, and y grows
    // towards the top. Ended repeats the last position.
    const Case cases[] = {
        {"tap 0.5 0.25", {"0 Began 540,585", "0 Ended 540,585"}},
        {"tap 0 1", {"0 Began 0,2340", "0 Ended 0,2340"}},
        {"hold 0.5 0.25 0.5", hold},
        {"swipe up",
         {"0 Began 540,819", "0 Moved 540,936", "0 Moved 540,1053", "0 Moved 540,1170", "0 Moved 540,1287", "0 Moved 540,1404",
          "0 Moved 540,1521", "0 Ended 540,1521"}},
        {"swipe left",
         {"0 Began 702,1170", "0 Moved 648,1170", "0 Moved 594,1170", "0 Moved 540,1170", "0 Moved 486,1170", "0 Moved 432,1170",
          "0 Moved 378,1170", "0 Ended 378,1170"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        sim::Sim game;
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(Fixture("sim_basic.json"), &error)) << error;
        auto* recorder = engine::Object::Create("recorder")->AddComponent<TouchRecorder>();
        EXPECT_EQ(RunScript(game, c.script + std::string("; wait 0.1")), "");
        EXPECT_EQ(recorder->frames, c.frames);
    }
}

}  // namespace
