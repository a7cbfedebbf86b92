/*
 * Checks the script language from text to finished run. The first tests parse single steps, whole
 * scripts and numbers without a game. The ScriptRunTest cases then run scripts on a loaded probe
 * scene and compare the failure text, the frame count and the recorded calls. The last group hands
 * a complete request to RunSim, with its own content root and save folder, and reads back the
 * trace and the save. Timings rest on 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "tests/sim/SimProbe.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace fs = std::filesystem;
using Kind = sim::ScriptStep::Kind;

namespace {

std::string Fixture(const std::string& name) { return std::string(MIA_FIXTURES_DIR) + "/" + name; }

// A step's parsed fields in one line, so a table can compare them.
std::string Describe(const sim::ScriptStep& s) {
    std::ostringstream out;
    // An absent time prints as "-" and a zero as "0.000000", so "until X" and "until X 0" could
    // not be confused. "until LevelFail 30" gives its kind number and then
    // "|LevelFail||||0|0,0|30.000000|".
    out << static_cast<int>(s.kind) << "|" << s.name << "|" << s.member << "|" << s.path << "|" << s.value << "|" << s.option
        << "|" << s.x << "," << s.y << "|" << (s.seconds ? std::to_string(*s.seconds) : "-") << "|";
    // The "@" keeps an object path apart from a literal, which prints as JSON, so the text "3"
    // keeps its quotes and the number 3 has none.
    if (s.hasArg) out << (s.argPath.empty() ? s.arg.ToJson() : "@" + s.argPath);
    return out.str();
}

std::string Expect(Kind kind, std::string name, std::string member, std::string path, std::string value, int option, double x,
                   double y, std::optional<double> seconds, std::string arg = "") {
    sim::ScriptStep s;
    s.kind = kind;
    s.name = std::move(name);
    s.member = std::move(member);
    s.path = std::move(path);
    s.value = std::move(value);
    s.option = option;
    s.x = x;
    s.y = y;
    s.seconds = seconds;
    // The argument is the last part of the line, so the expected text can simply be appended
    // without building a boxed value.
    std::string d = Describe(s);
    return d + arg;
}

TEST(SimScriptTest, ParsesEveryStepForm) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // Spaces between words collapse, but the text of a type step keeps its own, as in "Mia  Rose".
    // Quotes allow an empty text, and they turn 3 from a number into a string.
    const Case cases[] = {
        {"wait 2.5", Expect(Kind::Wait, "", "", "", "", 0, 0, 0, 2.5)},
        {"  wait   0 ", Expect(Kind::Wait, "", "", "", "", 0, 0, 0, 0.0)},
        {"until LevelEnd", Expect(Kind::Until, "LevelEnd", "", "", "", 0, 0, 0, std::nullopt)},
        {"until LevelFail 30", Expect(Kind::Until, "LevelFail", "", "", "", 0, 0, 0, 30.0)},
        {"choose Level1.chat1 2", Expect(Kind::Choose, "Level1", "chat1", "", "", 2, 0, 0, std::nullopt)},
        {"choose @canvas/chat1 1", Expect(Kind::Choose, "", "", "canvas/chat1", "", 1, 0, 0, std::nullopt)},
        {"ready Level1.chat2", Expect(Kind::Ready, "Level1", "chat2", "", "", 0, 0, 0, std::nullopt)},
        {"ready Level1.chat2 5", Expect(Kind::Ready, "Level1", "chat2", "", "", 0, 0, 0, 5.0)},
        {"press canvas/next", Expect(Kind::Press, "", "", "canvas/next", "", 0, 0, 0, std::nullopt)},
        {"type canvas/name Mia  Rose", Expect(Kind::Type, "", "", "canvas/name", "Mia  Rose", 0, 0, 0, std::nullopt)},
        {R"(type canvas/name "say \"hi\"")", Expect(Kind::Type, "", "", "canvas/name", "say \"hi\"", 0, 0, 0, std::nullopt)},
        {R"(type canvas/name "")", Expect(Kind::Type, "", "", "canvas/name", "", 0, 0, 0, std::nullopt)},
        {"call GameLoop.LevelEnd", Expect(Kind::Call, "GameLoop", "LevelEnd", "", "", 0, 0, 0, std::nullopt)},
        {"call Level1.Take 3", Expect(Kind::Call, "Level1", "Take", "", "", 0, 0, 0, std::nullopt, "3")},
        {"call Level1.Take -2.5", Expect(Kind::Call, "Level1", "Take", "", "", 0, 0, 0, std::nullopt, "-2.5")},
        {"call Level1.Flag true", Expect(Kind::Call, "Level1", "Flag", "", "", 0, 0, 0, std::nullopt, "true")},
        {R"(call Level1.Say "two words")", Expect(Kind::Call, "Level1", "Say", "", "", 0, 0, 0, std::nullopt, "\"two words\"")},
        {R"(call Level1.Say "3")", Expect(Kind::Call, "Level1", "Say", "", "", 0, 0, 0, std::nullopt, "\"3\"")},
        {"call Level1.Point canvas/chat1", Expect(Kind::Call, "Level1", "Point", "", "", 0, 0, 0, std::nullopt, "@canvas/chat1")},
        {"tap 0.5 0.25", Expect(Kind::Tap, "", "", "", "", 0, 0.5, 0.25, std::nullopt)},
        {"hold 0 1 2", Expect(Kind::Hold, "", "", "", "", 0, 0, 1, 2.0)},
        {"swipe left", Expect(Kind::Swipe, "", "", "", "left", 0, 0, 0, std::nullopt)},
        {"ad fail", Expect(Kind::Ad, "", "", "", "fail", 0, 0, 0, std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto step = sim::ParseStep(c.text, &error);
        ASSERT_TRUE(step) << error;
        EXPECT_EQ(Describe(*step), c.expected);
    }
    // The stored text loses its outer spaces and keeps the inner ones. The error pointer may be
    // null.
    EXPECT_EQ(sim::ParseStep("  wait   0 ", nullptr)->text, "wait   0");
}

TEST(SimScriptTest, RejectsABadStepWithOneLineNamingIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole message is compared, including the step as it was written. Quotes matter here too:
    // wait "2" is refused because a quoted number is text, though the message shows the value
    // without its quotes. A wait may be 0, while a timeout or a hold must be above it.
    const Case cases[] = {
        {"wiat 3", "step 'wiat 3': unknown step 'wiat'"},
        {"wait", "step 'wait': expected 'wait SECONDS'"},
        {"wait 1 2", "step 'wait 1 2': expected 'wait SECONDS'"},
        {"wait -1", "step 'wait -1': expected a number of seconds, found '-1'"},
        {"wait soon", "step 'wait soon': expected a number of seconds, found 'soon'"},
        {"wait \"2\"", "step 'wait \"2\"': expected a number of seconds, found '2'"},
        {"until", "step 'until': expected 'until EVENT [SECONDS]'"},
        {"until LevelEnnd", "step 'until LevelEnnd': there is no bus event named LevelEnnd"},
        {"until LevelEnd 0", "step 'until LevelEnd 0': expected a positive number of seconds, found '0'"},
        {"choose Level1.chat1 0", "step 'choose Level1.chat1 0': expected an option number from 1, found '0'"},
        {"choose Level1.chat1 1.5", "step 'choose Level1.chat1 1.5': expected an option number from 1, found '1.5'"},
        {"choose Level1 1", "step 'choose Level1 1': expected TYPE.FIELD or @PATH, found 'Level1'"},
        {"choose @ 1", "step 'choose @ 1': expected TYPE.FIELD or @PATH, found '@'"},
        {"ready Level1.", "step 'ready Level1.': expected TYPE.FIELD, found 'Level1.'"},
        {"press", "step 'press': expected 'press PATH'"},
        {"type canvas/name", "step 'type canvas/name': expected 'type PATH TEXT'"},
        {"call Level1", "step 'call Level1': expected TYPE.METHOD, found 'Level1'"},
        {"call Level1.Take 1 2", "step 'call Level1.Take 1 2': expected 'call TYPE.METHOD [ARG]'"},
        {R"(call Level1.Say "open)", R"(step 'call Level1.Say "open': a quoted string is not closed)"},
        {R"(call Level1.Say "a"b)", R"(step 'call Level1.Say "a"b': expected a space after the quoted string)"},
        {"tap 1.5 0", "step 'tap 1.5 0': expected a screen fraction from 0 to 1, found '1.5'"},
        {"tap 0.5", "step 'tap 0.5': expected 'tap X Y'"},
        {"hold 0.5 0.5 0", "step 'hold 0.5 0.5 0': expected a positive number of seconds, found '0'"},
        {"swipe sideways", "step 'swipe sideways': expected up, down, left or right, found 'sideways'"},
        {"ad maybe", "step 'ad maybe': expected complete, fail or click, found 'maybe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(sim::ParseStep(c.text, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SimScriptTest, SplitsOnSemicolonsOutsideQuotes) {
    std::string error;
    // The blank piece between two semicolons and the one after the last are dropped, which leaves
    // three steps. The semicolon inside the quotes stays part of the text.
    auto steps = sim::ParseScript(R"(wait 1; ;type box "a; b";until LevelEnd 5;)", &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].text, "wait 1");
    EXPECT_EQ((*steps)[1].value, "a; b");
    EXPECT_EQ((*steps)[2].text, "until LevelEnd 5");

    // A blank script is a valid list with no steps, not an error.
    EXPECT_TRUE(sim::ParseScript("   ", &error)->empty());
    // One bad step rejects the entire script, even though the step before it is good.
    EXPECT_FALSE(sim::ParseScript("wait 1; wait x; wait 2", &error));
    EXPECT_EQ(error, "step 'wait x': expected a number of seconds, found 'x'");
}

// The hand-written number reader accepts exactly what the patterns below describe, an integer as
// an int and anything else as a float; every string of up to four characters from the alphabet
// that matters is tried.
TEST(SimScriptTest, ReadsNumbersExactlyAsTheirPatternDescribes) {
    const std::regex integer(R"([+-]?[0-9]+)");
    // Digits are required on at least one side of the dot: "7." and ".7" match, "." does not.
    // Spaces are never accepted.
    const std::regex number(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    const std::string alphabet = "07+-.eEx ";
    // The longer texts sit around the limits: 1e38 fits a float and 1e39 does not, and 2147483648
    // and -2147483649 are each one step outside the int range.
    std::vector<std::string> texts = {"", "1e38", "1e39", "-3.5e+2", "2147483648", "-2147483649", "1.5E-3", "00012"};
    std::vector<std::string> layer = {""};
    // Each round adds one character to every string of the round before. Nine characters give 9 +
    // 81 + 729 + 6561 = 7380 strings, on top of the eight listed ones.
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> next;
        for (const std::string& prefix : layer)
            for (char c : alphabet) next.push_back(prefix + c);
        texts.insert(texts.end(), next.begin(), next.end());
        layer = std::move(next);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE("'" + text + "'");
        auto value = sim::ParseNumber(text);
        const bool matches = std::regex_match(text, number);
        if (!matches) {
            EXPECT_FALSE(value);
            continue;
        }
        const double parsed = std::strtod(text.c_str(), nullptr);
        // The pattern alone is not enough: "7e77" matches it, and a double can hold it, but it is
        // too large for a float and must be refused.
        if (std::fabs(parsed) > std::numeric_limits<float>::max()) {
            EXPECT_FALSE(value);
            continue;
        }
        ASSERT_TRUE(value);
        // A double holds every 32-bit int exactly, so the range check is exact at both ends. "7"
        // is expected as an int; "7." and "2147483648" as floats.
        const bool isInt = std::regex_match(text, integer) && parsed >= std::numeric_limits<int>::min() &&
                           parsed <= std::numeric_limits<int>::max();
        EXPECT_EQ(value->ToJson(), isInt ? engine::Boxed(static_cast<int>(parsed)).ToJson()
                                         : engine::Boxed(static_cast<float>(parsed)).ToJson());
    }
}

// A Sim on the probe fixture: level (probe "first", count 7, a timeline raising LevelEnd 2 s after
// it starts, in frame 121) with level/target/deep below, and other (probe "second").
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is static, so entries from an earlier test would still be in it.
        SimProbe::calls.clear();
        std::string error;
        ASSERT_TRUE(game.LoadSceneNow(Fixture("sim_probe.json"), &error)) << error;
    }
    std::string Run(const std::string& script) {
        std::string error;
        auto steps = sim::ParseScript(script, &error);
        // The prefix keeps a parse error from passing for the failure of a running step, which
        // starts with "step '".
        if (!steps) return "parse: " + error;
        return sim::RunScript(game, *steps);
    }
    sim::Sim game;
};

TEST_F(ScriptRunTest, WaitAndUntilFollowTheGameClock) {
    // The first wait ends at frame 60, the event comes at 121, and half a second adds 30 frames,
    // which makes 151.
    EXPECT_EQ(Run("wait 1; until LevelEnd 5; wait 0.5"), "");
    EXPECT_EQ(engine::Time::frameCount, 151);
    // A step is traced with the frame in which it starts, so the last wait shows 121 and not 151.
    auto steps = game.TraceOfKind("step");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]["step"], "wait 1");
    EXPECT_EQ(steps[0]["frame"], 0);
    EXPECT_EQ(steps[1]["step"], "until LevelEnd 5");
    EXPECT_EQ(steps[1]["frame"], 60);
    EXPECT_EQ(steps[2]["frame"], 121);
}

TEST_F(ScriptRunTest, UntilFailsAtItsTimeout) {
    // The wait uses 30 frames and the timeout 60, so the step gives up at frame 90, before the
    // event is due.
    EXPECT_EQ(Run("wait 0.5; until LevelEnd 1"), "step 'until LevelEnd 1': LevelEnd was not raised within 1 s");
    EXPECT_EQ(engine::Time::frameCount, 90);
    // A failed step leaves the game where it stopped. This run goes on from frame 90 and still
    // meets the event at 121.
    EXPECT_EQ(Run("until LevelEnd"), "");
    EXPECT_EQ(engine::Time::frameCount, 121);
}

TEST_F(ScriptRunTest, UntilCountsAnEventTheStepBeforeRaised) {
    // Finish raises the event in frame 0 and the next step looks in that same frame, so it ends
    // without advancing the game.
    EXPECT_EQ(Run("call SimProbe.Finish; until LevelEnd 1"), "");
    EXPECT_EQ(engine::Time::frameCount, 0);
    // An event from an earlier frame is not waited for again.
    game.Step(5);
    // This search starts at frame 5 and gives up after 60 frames, well before the timeline raises
    // its own event at 121.
    EXPECT_EQ(Run("until LevelEnd 1"), "step 'until LevelEnd 1': LevelEnd was not raised within 1 s");
}

TEST_F(ScriptRunTest, CallFindsTheFirstComponentAndResolvesItsArgument) {
    struct Case {
        const char* script;
        std::vector<std::string> calls;
    };
    // All cases share one game and no frame passes between them, so the recorded frame stays 0.
    // The renaming case must come last, because the new label would change what Ping records. That
    // case also shows that call can set a field.
    const Case cases[] = {
        {"call SimProbe.Ping", {"Ping first @0"}},
        {"call SimProbe.Take 3", {"Take int 3"}},
        {"call SimProbe.Take 2.5", {"Take float 2.500000"}},
        {"call SimProbe.Flag false", {"Flag false"}},
        {R"(call SimProbe.Mark "two words")", {"Mark two words @0"}},
        {"call SimProbe.Point level/target/deep", {"Point level/target/deep"}},
        {"call SimProbe.Global", {"Global"}},
        {R"(call SimProbe.label "renamed"; call SimProbe.Ping)", {"Ping renamed @0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimProbe::calls.clear();
        EXPECT_EQ(Run(c.script), "");
        EXPECT_EQ(SimProbe::calls, c.calls);
    }
}

TEST_F(ScriptRunTest, CallFailuresNameTheStepAndWhy) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // An argument that does not fit is refused rather than converted: 3 is not taken as a bool. A
    // missing argument for an overloaded method lists what its versions accept.
    const Case cases[] = {
        {"call NoSuch.Ping", "step 'call NoSuch.Ping': there is no component type NoSuch"},
        {"call SimProbe.Nope", "step 'call SimProbe.Nope': SimProbe has no method Nope"},
        {"call SimProbe.Flag 3", "step 'call SimProbe.Flag 3': SimProbe.Flag takes a bool, not an int (3)"},
        {"call SimProbe.Take", "step 'call SimProbe.Take': SimProbe.Take takes an int or a float, not no argument"},
        {"call SimProbe.label 4", "step 'call SimProbe.label 4': SimProbe.label cannot take an int (4)"},
        {"call SimProbe.Point level/nowhere", "step 'call SimProbe.Point level/nowhere': there is no object at level/nowhere in the loaded scenes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SimProbe::calls.clear();
        EXPECT_EQ(Run(c.script), c.failure);
        // A refused call must not have reached the probe at all.
        EXPECT_TRUE(SimProbe::calls.empty());
    }
}

TEST(ScriptRunEmptyTest, CallWithoutAnInstanceFails) {
    sim::Sim game;
    // No scene is loaded, so there is no probe. Global is static and runs without one, which is
    // why the failure names the second step.
    auto steps = sim::ParseScript("call SimProbe.Global; call SimProbe.Ping", nullptr);
    EXPECT_EQ(sim::RunScript(game, *steps), "step 'call SimProbe.Ping': there is no SimProbe in the loaded scenes");
}

// The runner's own tests link no game code, so there is no ChatBox type to find.
TEST_F(ScriptRunTest, ChoiceStepsWithoutTheGameFailClearly) {
    struct Case {
        const char* step;
        const char* why;
    };
    const Case cases[] = {
        {"choose Level1.chat1 1", "this runner has no ChatBox type (the game is not linked in)"},
        {"ready Level1.chat1", "this runner has no ChatBox type (the game is not linked in)"},
        {"choose @level/box 2", "this runner has no ChatBox type (the game is not linked in)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Run(c.step), std::string("step '") + c.step + "': " + c.why);
    }
}

TEST_F(ScriptRunTest, AFrozenGameFailsTheStepInsteadOfHanging) {
    // Without a timeout of its own, the step ends at the runner's limit. Unscaled time goes on
    // while the game clock stands still, and 600 s at 60 frames a second are 36000 frames.
    EXPECT_EQ(Run("call SimProbe.Freeze; until LevelEnd"),
              "step 'until LevelEnd': gave up after 600 s of unscaled time and 36000 frames; the game clock moved 0 s "
              "(time scale 0)");
    EXPECT_EQ(engine::Time::frameCount, 36000);
}

// mia-sim's run, in process: a content root of its own with a build list.
class SimRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimProbe::calls.clear();
        // The process id keeps runs side by side out of each other's folder. Anything left under
        // the same name is removed first.
        root = fs::temp_directory_path() / ("mia-simrun-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before the simulation reads it.
        std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Start", "Other"]})";
        // The late mark sits close to the end of a ten-second run: 9.9 s are 594 frames after the
        // timeline's start in frame 1, which gives frame 595 of 600.
        std::ofstream(root / "scenes" / "Start.json") << R"({"objects": [{"id": "start", "components": [
            {"type": "SimProbe", "label": "start"},
            {"type": "Timeline", "entries": [{"at": 9.9, "call": {"target": "start", "component": "SimProbe",
                                                                  "method": "Mark", "arg": "late"}}]}]}]})";
        request.contentRoot = root;
        request.dataFolder = root / "data";
        // The request holds a plain pointer, so the stream has to outlive the run.
        request.traceOut = &trace;
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<sim::Json> Lines() {
        std::vector<sim::Json> out;
        std::istringstream in(trace.str());
        // Each trace line is a JSON document of its own; a line that does not parse throws and
        // fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(sim::Json::parse(line));
        return out;
    }
    fs::path root;
    sim::SimRequest request;
    std::ostringstream trace;
    std::string failure;
};

TEST_F(SimRequestTest, ALevelLaunchSavesTheLevelAndPlaysTheFirstSceneForTenSeconds) {
    request.level = 4;
    // The saved level here differs from the requested one on purpose: the check for 4 below shows
    // that the level wins, while Coins passes through unchanged.
    request.prefs = {"CurrentLevel=2", "Coins=30"};
    EXPECT_EQ(sim::RunSim(request, failure), 0) << failure;
    EXPECT_EQ(SimProbe::calls, (std::vector<std::string>{"Mark late @595"}));
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["kind"], "scene");
    EXPECT_EQ(lines[0]["name"], "Start");
    // No script was given, so the run must not trace any steps.
    for (const auto& line : lines) EXPECT_NE(line["kind"], "step");

    // Reading the save again from its folder proves that the values reached the disk and not just
    // the memory of the run.
    engine::Prefs::Open(root / "data");
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(engine::Prefs::GetInt("Coins"), 30);
    // The store has to be closed before TearDown deletes the folder under it.
    engine::Prefs::Close();
}

TEST_F(SimRequestTest, FailuresComeBackAsOneLine) {
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> prefs;
        std::string script;
        std::string failure;  // a prefix of it
        bool ranSteps;
    };
    const std::string broken = Fixture("sim_broken.json");
    const Case cases[] = {
        {"a bad step is caught before the game starts", "", {}, "wait 1; press", "step 'press': expected 'press PATH'", false},
        {"a bad saved value", "", {"Level"}, "", "--pref: expected KEY=VALUE, found \"Level\"", false},
        {"a scene that does not load", broken, {}, "wait 1", broken + ":3:", false},
        {"a scene that does not exist", "Nowhere", {}, "wait 1", "Scene 'Nowhere' couldn't be loaded: no file", false},
        {"a failed step", "Other", {}, "wait 1; until LevelEnd 2", "step 'until LevelEnd 2': LevelEnd was not raised", true},
    };
    // This scene is empty, so nothing in it can raise LevelEnd and the until step has to time out.
    std::ofstream(root / "scenes" / "Other.json") << R"({"objects": []})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request, the stream and the failure text are shared by the cases, so what the last
        // one left is cleared.
        trace.str("");
        request.scene = c.scene;
        request.prefs = c.prefs;
        request.script = c.script;
        failure.clear();
        EXPECT_EQ(sim::RunSim(request, failure), 1);
        // A search that may match at position 0 alone tests for a prefix, which leaves the rest of
        // the message free.
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
        EXPECT_EQ(failure.find('\n'), std::string::npos);
        bool steps = false;
        for (const auto& line : Lines()) steps = steps || line["kind"] == "step";
        // Step lines tell a failure before the script began from one in the middle of it.
        EXPECT_EQ(steps, c.ranSteps);
    }
}

}  // namespace
