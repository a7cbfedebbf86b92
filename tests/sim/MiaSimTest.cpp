/*
 * Runs the built mia-sim as a child process and checks its exit code, its standard error and the
 * JSON lines of its trace. Run quotes the arguments for the shell, sends both outputs to files and
 * reads them back into out and err, which the next Run overwrites. The tests play a small fixture
 * scene, provoke one error after another, pass a long list of options, and compare two traces of
 * the same level.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) { return std::string(MIA_FIXTURES_DIR) + "/" + name; }

// Single quotes keep the shell from expanding anything. A quote inside closes the text, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The ordered type keeps the keys as written, so a dumped line can be compared with a literal one.
// A line that is not JSON throws and fails the test.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& text) {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// The built mia-sim as a child process, with its output kept in files.
class MiaSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id, so the tests of one process use the same folder in
        // turn, and each clears it before and after.
        dir = fs::temp_directory_path() / ("mia-simbin-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::vector<std::string>& args) {
        std::string cmd = ShellQuote(MIA_SIM_BINARY);
        for (const auto& a : args) cmd += " " + ShellQuote(a);
        // The redirection signs stay outside the quotes, as the shell must act on them; only the
        // paths are quoted.
        cmd += " >" + ShellQuote((dir / "out").string()) + " 2>" + ShellQuote((dir / "err").string());
        int status = std::system(cmd.c_str());
        out = ReadAll(dir / "out");
        err = ReadAll(dir / "err");
        // std::system returns a wait status, not the exit code. An abnormal end becomes -1, which
        // no exit code from 0 to 255 can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(MiaSimTest, PlaysASceneFileToTheEndOfItsScriptAndTracesIt) {
    std::string traceFile = (dir / "trace.jsonl").string();
    ASSERT_EQ(Run({"--scene", Fixture("sim_basic.json"), "--script", "wait 1.5", "--trace", traceFile, "--seed", "3"}), 0)
        << err;
    EXPECT_EQ(err, "");
    auto lines = JsonLines(ReadAll(traceFile));
    std::vector<std::string> seen;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("t") && l.contains("rt") && l.contains("frame") && l.contains("kind")) << l.dump();
        // Lines of other kinds must carry the four common fields too, but they are not compared,
        // so new kinds do not break the expected list.
        if (l["kind"] == "log" || l["kind"] == "step" || l["kind"] == "scene")
            seen.push_back(std::to_string(l["frame"].get<int>()) + " " + l.dump());
    }
    // The times follow from the frames at 60 per second: 31/60 is 0.516667 and 61/60 is 1.016667.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        R"(0 {"t":0.0,"rt":0.0,"frame":0,"kind":"scene","op":"load","name":"sim_basic"})",
                        R"(0 {"t":0.0,"rt":0.0,"frame":0,"kind":"step","step":"wait 1.5"})",
                        R"(31 {"t":0.516667,"rt":0.516667,"frame":31,"kind":"log","level":"info","text":"timeline stage: activate stage/lamp on"})",
                        R"(61 {"t":1.016667,"rt":1.016667,"frame":61,"kind":"log","level":"info","text":"timeline stage: activate stage/lamp off"})",
                    }));
}

TEST_F(MiaSimTest, TraceDashWritesToStandardOutput) {
    ASSERT_EQ(Run({"--scene", Fixture("sim_basic.json"), "--script", "wait 0.1", "--trace", "-"}), 0) << err;
    auto lines = JsonLines(out);
    // The script ends after 0.1 s, well before the first timeline entry at frame 31, so only the
    // scene and step lines remain.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["step"], "wait 0.1");
}

TEST_F(MiaSimTest, FailsWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string line;  // a prefix of standard error's only line
    };
    const std::string basic = Fixture("sim_basic.json");
    const std::string broken = Fixture("sim_broken.json");
    // Most rows give the complete line with its line break. The one for the broken file stops
    // after ":3:", which fixes the reported position but not the wording after it.
    const Case cases[] = {
        {{"--scene", basic, "--script", "wait 0.5; until LevelEnd 1"},
         "mia-sim: step 'until LevelEnd 1': LevelEnd was not raised within 1 s\n"},
        {{"--scene", basic, "--script", "press canvas/next"},
         "mia-sim: step 'press canvas/next': there is no object at canvas/next in the loaded scenes (waited 120 s)\n"},
        {{"--scene", basic, "--script", "wiat 2"}, "mia-sim: step 'wiat 2': unknown step 'wiat'\n"},
        {{"--scene", broken}, "mia-sim: " + broken + ":3:"},
        {{"--scene", basic, "--pref", "=3"}, "mia-sim: --pref: expected KEY=VALUE, found \"=3\"\n"},
        {{"--scene", basic, "--remote", "NoValue"}, "mia-sim: --remote: expected KEY=VALUE, found \"NoValue\"\n"},
        {{"--scene", basic, "--setting", "=true"}, "mia-sim: --setting: expected NAME=VALUE, found \"=true\"\n"},
        {{"--scene", basic, "--screen", "1080x"}, "mia-sim: --screen: expected WxH in pixels, found \"1080x\"\n"},
        {{"--scene", basic, "--clock", "2024-13-01T00:00:00"},
         "mia-sim: --clock: expected YYYY-MM-DDTHH:MM:SS, found \"2024-13-01T00:00:00\"\n"},
        {{"--scene", basic, "--ads", "maybe"}, "mia-sim: --ads: maybe not in {complete,fail,none}\n"},
        {{"--level", "2", "--scene", basic}, "mia-sim: --level excludes --scene\n"},
        {{"--scene", basic, "--pref", "A=1", "B=2"}, "mia-sim: The following argument was not expected: B=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.args), 1);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that never scans the rest.
        EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
        // Together with a prefix that ends in a line break, one line break in total means that
        // nothing else was printed.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(MiaSimTest, AcceptsEveryOptionOfTheCommandLine) {
    // The clock value is a leap day, valid because 2024 is a leap year. Apart from the exit code,
    // only the effect of --pref is checked.
    EXPECT_EQ(Run({"--scene", Fixture("sim_basic.json"), "--data", (dir / "data").string(), "--pref", "Coins=5", "--remote",
                   "ExtendedScenes=1", "--app-version", "2.3.0", "--ads", "fail", "--script", "wait 0.2", "--screen",
                   "720x1280", "--clock", "2024-02-29T23:59:59", "--memory", "2048", "--seed", "9", "--setting",
                   "ExtendedScenesEnabled=true"}),
              0)
        << err;
    // Opened only after the child has ended, so the value read must have reached the disk in the
    // --data folder. The store is closed again before TearDown deletes it.
    engine::Prefs::Open(dir / "data");
    EXPECT_EQ(engine::Prefs::GetInt("Coins"), 5);
    engine::Prefs::Close();
}

}  // namespace

namespace {
TEST_F(MiaSimTest, TheEveryFrameEventIsTracedOnlyWhenAsked) {
    // 0.5 s of level 1, with and without the per-frame lines: apart from them the traces agree.
    std::vector<std::string> others[2];
    size_t frames[2] = {0, 0};
    // The first pass runs without the option and the second with it; the index also selects the
    // counter and the list.
    for (int asked = 0; asked < 2; ++asked) {
        std::vector<std::string> args = {"--level", "1", "--script", "wait 0.5", "--trace", "-"};
        if (asked) args.push_back("--trace-frames");
        ASSERT_EQ(Run(args), 0) << err;
        for (const auto& l : JsonLines(out)) {
            if (l["kind"] == "event" && l["name"] == "LATE_UPDATE") ++frames[asked];
            else others[asked].push_back(l.dump());
        }
    }
    EXPECT_EQ(frames[0], 0u);
    // 0.5 s at 60 frames per second is 30 frames, and the bound leaves room for one less.
    EXPECT_GE(frames[1], 29u);
    // Two empty lists would be equal as well, so the comparison below needs this check.
    EXPECT_FALSE(others[0].empty());
    EXPECT_EQ(others[0], others[1]);
}
}  // namespace
