#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "tests/support/Sim.h"

namespace sim {

class Sim;

// One step of a mia-sim script, as parsed. Which fields are used depends on the kind.
struct ScriptStep {
    enum class Kind { Wait, Until, Choose, Ready, Press, Type, Call, Tap, Hold, Swipe, Ad };
    Kind kind = Kind::Wait;
    std::string text;  // the step as written (trimmed), for the trace and messages

    std::string name;    // until: event; choose/ready: component type; call: type
    std::string member;  // choose/ready: field; call: method
    std::string path;    // choose @PATH, press, type: object path
    std::string value;   // type: text; swipe: direction; ad: outcome
    int option = 0;      // choose: option number, from 1
    double x = 0, y = 0;  // tap, hold: screen fractions
    std::optional<double> seconds;  // wait, hold: duration; until, ready: timeout

    // call: the argument, a constant or an object's path in the scene
    bool hasArg = false;
    engine::Boxed arg;
    std::string argPath;
};

// Parses "STEP; STEP; ..." (empty steps are skipped; a ';' inside quotes is text). On a bad
// step returns nothing and sets `error` to one line naming it.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& script, std::string* error);
std::optional<ScriptStep> ParseStep(const std::string& text, std::string* error);

// Runs the steps in order, tracing each one as it begins. Returns "" when the script ran to its
// end, else one line naming the failed step and why.
std::string RunScript(Sim& sim, const std::vector<ScriptStep>& steps);
std::string RunStep(Sim& sim, const ScriptStep& step);

// Seconds an `until` waits when the step names no timeout.
constexpr double kUntilTimeout = 120;

// One run of mia-sim, as its command line asks for it.
struct SimRequest {
    std::optional<int> level;  // a launch with a save at this level
    std::string scene;         // else this scene of the build or scene file; else the build's first
    std::filesystem::path dataFolder;
    std::filesystem::path contentRoot = MIA_SOURCE_DIR;
    std::vector<std::string> prefs;  // KEY=VALUE
    SimSettings settings;
    std::string script;  // empty: 10 s of game time
    uint32_t seed = 0;
    std::ostream* traceOut = nullptr;
};

// Runs it to the end of its script: 0, or 1 with `failure` set to the one line saying why (a
// bad step, a scene that does not load, a step that failed).
int RunSim(const SimRequest& request, std::string& failure);

}  // namespace sim
