#pragma once
// Small helpers the story-level flow tests share: script steps on the running game, scene loads
// from the trace, objects by path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace story {

constexpr double kFrame = sim::Sim::kFrame;

// One script step on the running game: "" when it ran, else why not.
inline std::string Do(sim::Sim& game, const std::string& step) {
    std::string error;
    auto parsed = sim::ParseStep(step, &error);
    if (!parsed) return error;
    return sim::RunStep(game, *parsed);
}

// A scene of the build opened as a launch with a save at `place` would open it.
inline void Open(sim::Sim& game, const std::string& scene, int place) {
    game.SetPref("CurrentLevel", std::to_string(place));
    std::string error;
    ASSERT_TRUE(game.LoadSceneNow(scene, &error)) << error;
}

inline std::vector<std::string> SceneLoads(const sim::Sim& game) {
    std::vector<std::string> out;
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load") out.push_back(line["name"].get<std::string>());
    return out;
}

inline std::optional<double> SceneLoadTime(const sim::Sim& game, const std::string& name) {
    for (const auto& line : game.TraceOfKind("scene"))
        if (line["op"] == "load" && line["name"] == name) return line["t"].get<double>();
    return std::nullopt;
}

// Payloads of one bus event, in order.
inline std::vector<int> Codes(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& line : game.Events(event))
        if (line["payload"].is_number_integer()) out.push_back(line["payload"].get<int>());
    return out;
}

// Payloads of one bus event from trace line `from` on.
inline std::vector<int> CodesSince(const sim::Sim& game, size_t from, const std::string& name) {
    std::vector<int> out;
    for (size_t i = from; i < game.Trace().size(); ++i) {
        const auto& line = game.Trace()[i];
        if (line["kind"] == "event" && line["name"] == name) out.push_back(line["payload"].get<int>());
    }
    return out;
}

// The object at a "root/child/..." path of the loaded scenes, switched on or not; null when none.
inline engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    return nullptr;
}

inline bool IsOn(const std::string& path) {
    engine::Object* o = At(path);
    return o && o->activeInHierarchy();
}

inline std::string ShownText(const std::string& path) {
    engine::Object* o = At(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

// A box that takes no press within `seconds` (hidden, or never shown).
inline bool StaysShut(sim::Sim& game, const std::string& typeDotBox, double seconds) {
    return Do(game, "ready " + typeDotBox + " " + std::to_string(seconds)).find("could not take input") !=
           std::string::npos;
}

// Runs until `path` is switched on; the game time then, or nothing after `seconds`.
inline std::optional<double> WhenOn(sim::Sim& game, const std::string& path, double seconds) {
    if (!game.RunUntil([&] { return IsOn(path); }, seconds).done()) return std::nullopt;
    return engine::Time::timeExact;
}

}  // namespace story
