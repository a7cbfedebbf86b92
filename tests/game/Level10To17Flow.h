#pragma once
// What the flow tests of levels 10 to 17 share: launching a level of the story row with a save
// at it, running script steps on the game, and reading the level's outcome from the trace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace flow {

// The steps every story level's flow test shares.
using story::Do;
using story::SceneLoads;
using story::At;
using story::IsOn;

constexpr double kFrame = sim::Sim::kFrame;

// Several steps, stopping at the first that fails.
inline std::string DoAll(sim::Sim& game, const std::string& script) {
    std::string error;
    auto steps = sim::ParseScript(script, &error);
    if (!steps) return error;
    return sim::RunScript(game, *steps);
}

// Review mode as the remote settings switch it on: for the application version running.
inline void ReviewMode(sim::Sim& game) {
    game.settings.appVersion = "9.9.9";
    game.settings.remoteOverrides["REVIEW_MODE"] = "9.9.9";
}

// A launch of the game with a save at `level`: the build's first scene loads the level's scene.
inline void Launch(sim::Sim& game, int level) {
    game.SetPref("CurrentLevel", std::to_string(level));
    const auto& build = engine::SceneManager::BuildList();
    ASSERT_FALSE(build.empty());
    ASSERT_TRUE(game.LoadSceneNow(build.front()));
    ASSERT_EQ(Do(game, "until LevelBegin 2"), "");
}

// Presses option `option` of the box in field `box` of `type` once it takes input; returns the
// game time of the press.
inline double Press(sim::Sim& game, const std::string& type, const std::string& box, int option, double timeout = 30) {
    const std::string ready = "ready " + type + "." + box + " " + std::to_string(timeout);
    EXPECT_EQ(Do(game, ready), "");
    EXPECT_EQ(Do(game, "choose " + type + "." + box + " " + std::to_string(option)), "");
    return engine::Time::timeExact;
}

// The level's flow on the bus, in order: "StageBegin 10001", "StageSuccess 10001", "LevelEnd", ...
inline std::vector<std::string> Flow(const sim::Sim& game, size_t from = 0) {
    std::vector<std::string> out;
    const auto& trace = game.Trace();
    for (size_t i = from; i < trace.size(); ++i) {
        const auto& line = trace[i];
        if (line["kind"] != "event") continue;
        const std::string name = line["name"].get<std::string>();
        if (name == "StageBegin" || name == "StageSuccess" || name == "StageFail")
            out.push_back(name + " " + line["payload"].dump());
        else if (name == "LevelEnd" || name == "LevelFail")
            out.push_back(name);
    }
    return out;
}

// Game time of the last bus event of that name, if any.
inline std::optional<double> LastEventTime(const sim::Sim& game, const std::string& name) {
    std::optional<double> at;
    for (const auto& line : game.TraceOfKind("event"))
        if (line["name"] == name) at = line["t"].get<double>();
    return at;
}

// Warnings and errors the run logged (a missing reference, a bad binding, an unknown state...),
// apart from the remote-config stand-in's note that it has no patch to apply.
inline std::vector<std::string> Problems(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("log")) {
        const std::string text = line["text"].get<std::string>();
        if (line["level"] != "info" && text.find("CORE_CONFIG_DIFF") == std::string::npos) out.push_back(text);
    }
    return out;
}

// A box that takes no press within `seconds` (hidden, or never shown).
inline bool StaysShut(sim::Sim& game, const std::string& type, const std::string& box, double seconds) {
    return Do(game, "ready " + type + "." + box + " " + std::to_string(seconds)).find("could not take input") !=
           std::string::npos;
}

// Fails the level, then takes the fail screen's rewarded rewind: the same level loads again with
// the rewind flag set. Returns the trace index where the retried scene begins.
inline size_t FailAndRewind(sim::Sim& game, const std::string& levelScene) {
    EXPECT_EQ(Do(game, "until LevelFail 30"), "");
    game.StepSeconds(2.5);
    EXPECT_TRUE(IsOn("SuccessScreen/FailScreen/Rewind/RewindButton")) << "the fail screen offers no rewind";
    EXPECT_EQ(Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton"), "");
    const size_t before = game.Trace().size();
    EXPECT_EQ(Do(game, "until LevelBegin 10"), "");
    const auto loads = SceneLoads(game);
    EXPECT_FALSE(loads.empty());
    if (!loads.empty()) {
        EXPECT_EQ(loads.back(), levelScene);
    }
    return before;
}

}  // namespace flow
