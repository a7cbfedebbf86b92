#pragma once
// Small helpers the flow tests of levels 32 to 37 share: script steps on the running game, the
// trace's stage codes and scene loads, and objects by path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace flow {

// The steps every story level's flow test shares.
using story::Do;
using story::SceneLoads;
using story::IsOn;
using story::ShownText;

constexpr double kFrame = sim::Sim::kFrame;

// The level's scene opened as a launch with a save at its place would open it.
inline bool Open(sim::Sim& game, const std::string& scene, int place) {
    game.SetPref("CurrentLevel", std::to_string(place));
    return game.LoadSceneNow(scene);
}

// The payloads of one bus event, in order.
inline std::vector<int> Codes(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& line : game.Events(event)) out.push_back(line["payload"].get<int>());
    return out;
}

inline std::vector<double> Times(const sim::Sim& game, const std::string& event) {
    std::vector<double> out;
    for (const auto& line : game.Events(event)) out.push_back(line["t"].get<double>());
    return out;
}

inline std::vector<std::string> AdOps(const sim::Sim& game) {
    std::vector<std::string> out;
    // Full-screen ads only: the banner's own lines come and go beside them.
    for (const auto& line : game.TraceOfKind("ad"))
        if (line["type"] != "banner") out.push_back(line["op"].get<std::string>() + " " + line["placement"].get<std::string>());
    return out;
}

// The object at a "root/child/..." path of the loaded scenes, switched on or not.
inline engine::Object* At(const std::string& path) {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying() && o->DebugPath() == path) return o;
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
}

// A box that takes no press within `seconds` (hidden, or never shown).
inline bool StaysShut(sim::Sim& game, const std::string& field, double seconds) {
    return Do(game, "ready " + field + " " + std::to_string(seconds)).find("could not take input") != std::string::npos;
}

}  // namespace flow
