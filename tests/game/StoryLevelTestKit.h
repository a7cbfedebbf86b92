#pragma once
// Small moves the story-level flow tests share: launching a level from the build, running script
// steps, and reading scenes, objects and events off the trace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/ChatBox.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"
#include "tests/game/StoryFlow.h"

namespace storytest {

// The steps every story level's flow test shares.
using story::Do;
using story::At;
using story::SceneLoads;
using story::SceneLoadTime;
using story::IsOn;
using story::ShownText;

constexpr double kFrame = sim::Sim::kFrame;

// The level at place `level` of the build, loaded as a save at that level would load it.
inline void Launch(sim::Sim& game, int level) {
    game.SetPref("CurrentLevel", std::to_string(level));
    const auto& build = engine::SceneManager::BuildList();
    ASSERT_GE(static_cast<int>(build.size()), level);
    ASSERT_TRUE(game.LoadSceneNow(build[level - 1]));
}

inline double Now() { return engine::Time::timeExact; }

// Whether some option of the box at `path` could be pressed now.
inline bool BoxTakesInput(const std::string& path) {
    engine::Object* o = At(path);
    ChatBox* box = o ? o->GetComponent<ChatBox>() : nullptr;
    if (!box || !o->activeInHierarchy()) return false;
    auto takes = [](const engine::CanvasGroup* g) { return g && g->interactable && g->blocksRaycasts; };
    if (!takes(o->GetComponent<engine::CanvasGroup>())) return false;
    for (const auto* option : {box->option1.Get(), box->option2.Get(), box->option3.Get()})
        if (takes(option) && option->gameObject().activeInHierarchy()) return true;
    return false;
}

// A box that takes no press within `seconds` (hidden, or never shown): "TYPE.FIELD" or "@PATH".
inline bool StaysShut(sim::Sim& game, const std::string& box, double seconds) {
    if (box.rfind('@', 0) == 0) {
        const std::string path = box.substr(1);
        const bool opened = game.RunUntil([&] { return BoxTakesInput(path); }, seconds).done();
        if (opened) ADD_FAILURE() << box << " took input";
        return !opened;
    }
    const std::string why = Do(game, "ready " + box + " " + std::to_string(seconds));
    const bool shut = why.find("could not take input") != std::string::npos;
    if (!shut) ADD_FAILURE() << box << " took input: " << (why.empty() ? "ready" : why);
    return shut;
}

// The payloads of every raise of a bus event, in order.
inline std::vector<int> Codes(const sim::Sim& game, const std::string& event) {
    std::vector<int> out;
    for (const auto& e : game.Events(event))
        if (e["payload"].is_number_integer()) out.push_back(e["payload"].get<int>());
    return out;
}

inline std::optional<double> EventTime(const sim::Sim& game, const std::string& event) {
    return game.FirstEventTime(event);
}

// The component of type T on the scene's first object that carries one.
template <class T>
T* Find() {
    for (engine::Object* o : engine::World::Current().ObjectsInOrder(true))
        if (!o->isDestroying())
            if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace storytest
