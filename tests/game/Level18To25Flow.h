#pragma once
// Steps the flow tests of levels 18 to 25 share: launching a level at its place in the row,
// script steps, the stage codes and scene loads read from the trace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace flow {

// The steps every story level's flow test shares.
using story::Do;
using story::SceneLoads;
using story::SceneLoadTime;
using story::At;
using story::IsOn;

constexpr double kFrame = sim::Sim::kFrame;

// The level's scene opened with a save at its place in the row.
inline void Launch(sim::Sim& game, const std::string& scene, int place) {
    game.SetPref("CurrentLevel", std::to_string(place));
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(scene, &error)) << error;
}

// The payloads of every bus event of that name, in order.
inline std::vector<int> Codes(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& line : game.Events(event))
        out.push_back(line["payload"].is_number_integer() ? line["payload"].get<int>() : -1);
    return out;
}

// Times of the events of that name at or after `from`.
inline std::vector<double> TimesAfter(const sim::Sim& game, const std::string& event, double from) {
    std::vector<double> out;
    for (const auto& line : game.Events(event))
        if (line["t"].get<double>() >= from - 1e-9) out.push_back(line["t"].get<double>());
    return out;
}

// Waits until the object at `path` is on, up to `seconds` of game time.
inline bool WaitOn(sim::Sim& game, const std::string& path, double seconds) {
    return game.RunUntil([&] { return IsOn(path); }, seconds).done();
}

// A box that takes no press within `seconds` (hidden, or never shown).
inline bool StaysShut(sim::Sim& game, const std::string& typeField, double seconds) {
    return Do(game, "ready " + typeField + " " + std::to_string(seconds)).find("could not take input") !=
           std::string::npos;
}

// The fail screen's rewind: waits for the offer, pays the ad and lets the level load again.
inline std::string Rewind(sim::Sim& game) {
    const std::string button = "SuccessScreen/FailScreen/Rewind/RewindButton";
    if (!WaitOn(game, button, 10)) return "the rewind was not offered";
    const size_t loads = SceneLoads(game).size();
    std::string pressed = Do(game, "press " + button);
    if (!pressed.empty()) return pressed;
    if (!game.RunUntil([&] { return SceneLoads(game).size() > loads; }, 10).done()) return "no reload after the rewind";
    game.Step(1);
    return "";
}

// The success screen's next button, once the screen has faded in.
inline std::string PressNext(sim::Sim& game) {
    const std::string next = "SuccessScreen/SuccessPanel/Next";
    if (!WaitOn(game, next, 10)) return "the success screen did not come";
    game.StepSeconds(2);
    std::string pressed = Do(game, "press " + next);
    game.Step(3);
    return pressed;
}

inline double Now() { return engine::Time::timeExact; }

}  // namespace flow
