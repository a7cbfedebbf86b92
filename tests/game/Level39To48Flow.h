#pragma once
// What the flow tests of levels 39 to 48 share: launching a story place, running script steps,
// reading stage codes and scene loads from the trace, and looking at scene objects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLoop.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace flow {

// The steps every story level's flow test shares.
using story::Do;
using story::Codes;
using story::SceneLoads;

constexpr double kFrame = sim::Sim::kFrame;

// Steps in order; the first that fails is returned with its text.
inline std::string DoAll(sim::Sim& game, const std::vector<std::string>& steps) {
    for (const auto& step : steps) {
        std::string why = Do(game, step);
        if (!why.empty()) return step + ": " + why;
    }
    return "";
}

// A launch with a save at story place `place`, opening that place's scene.
inline void Launch(sim::Sim& game, int place, const std::string& scene) {
    game.SetPref("CurrentLevel", std::to_string(place));
    ASSERT_TRUE(game.LoadSceneNow(scene));
}

inline double Now() { return engine::Time::timeExact; }

inline std::optional<double> SceneLoadTime(const sim::Sim& game, const std::string& name) {
    std::optional<double> last;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load" && line["name"] == name) last = line["t"].get<double>();
    return last;
}

// The last time an event was raised.
inline std::optional<double> LastEventTime(const sim::Sim& game, const std::string& name) {
    auto lines = game.Events(name);
    if (lines.empty()) return std::nullopt;
    return lines.back()["t"].get<double>();
}

// The object at a "root/child/..." path of the loaded scenes, switched on or not; null if none.
inline engine::Object* Find(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    return nullptr;
}

inline bool IsOn(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->activeInHierarchy();
}

inline std::string ShownText(const std::string& path) {
    engine::Object* o = Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// A bubble that is on screen: active with its group faded in.
inline bool BubbleShown(const std::string& path) {
    engine::Object* o = Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* group = o->GetComponent<engine::CanvasGroup>();
    return group && group->alpha > 0.99f;
}

// A box that takes no press within `seconds` (hidden, or never shown).
inline bool StaysShut(sim::Sim& game, const std::string& typeAndField, double seconds) {
    return Do(game, "ready " + typeAndField + " " + std::to_string(seconds)).find("could not take input") !=
           std::string::npos;
}

// How many stage marks of the indicator are lit.
inline int LitMarks() {
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
        if (IsOn("StageIndicator/Stages/Stage" + std::to_string(i) + "/Done")) ++lit;
    return lit;
}

// Once the fail screen is up, the paid rewind (the ad completes) reloads the level.
inline std::string PaidRewind(sim::Sim& game) {
    game.StepSeconds(3);
    if (!IsOn("SuccessScreen/FailScreen/Rewind/RewindButton")) return "no rewind offered";
    std::string why = Do(game, "press SuccessScreen/FailScreen/Rewind/RewindButton");
    if (!why.empty()) return why;
    game.StepSeconds(6);
    return "";
}

}  // namespace flow
