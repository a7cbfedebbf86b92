#pragma once
// Shared by the dress-code tests: one run scene opened on its own and driven by mia-sim steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/characters/CharacterSetter.h"
#include "game/modes/LevelBaseDC.h"
#include "tests/support/Sim.h"
#include "tests/support/SimScript.h"

namespace dresscode {

using engine::Object;

// The object at a "root/child/..." path of the loaded scene, switched on or not. Bystanders who
// come over to the heroine change parents, so a path also matches its own tail.
inline Object* At(const std::string& path) {
    std::string tail = path.rfind("Loc_", 0) == 0 && path.find('/') != std::string::npos ? path.substr(path.find('/') + 1) : path;
    for (Object* o : engine::World::Current().ObjectsInOrder(true)) {
        if (o->isDestroying()) continue;
        const std::string p = o->DebugPath();
        if (p == path || p == tail || (p.size() > tail.size() && p.compare(p.size() - tail.size() - 1, std::string::npos, "/" + tail) == 0))
            return o;
    }
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
}

template <class T>
T* Get(const std::string& path) {
    Object* o = At(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (o && !c) ADD_FAILURE() << "no such component at " << path;
    return c;
}

inline bool Playing(const std::string& path) {
    auto* p = Get<engine::ParticleSystem>(path);
    return p && p->isPlaying();
}

inline bool Bool(const std::string& path, const char* name) {
    auto* a = Get<engine::Animator>(path);
    return a && a->GetBool(name);
}

inline bool InState(engine::Animator* a, const char* state, int layer = 0) {
    return a && (a->GetCurrentAnimatorStateInfo(layer).IsName(state) || a->GetNextAnimatorStateInfo(layer).IsName(state));
}

// One dress-code run opened on its own, driven by mia-sim steps.
struct Runway {
    sim::Sim game;

    explicit Runway(int n, int tutorialsDone = 2) {
        game.SetPref("DC_Tut_Completed", std::to_string(tutorialsDone));
        std::string error;
        EXPECT_TRUE(game.LoadSceneNow("Arcade" + std::to_string(n), &error)) << error;
    }
    std::string Do(const std::string& step) {
        std::string error;
        auto parsed = sim::ParseStep(step, &error);
        if (!parsed) return error;
        return sim::RunStep(game, *parsed);
    }
    // Where the location in slot `slot` of the run begins, along the runway (which runs to -z).
    static float Root(int slot) { return -(8.0f + 17.0f * static_cast<float>(slot)); }
    static Object* Heroine() { return CharacterSetter::CurrentChar->Get(); }
    static engine::Animator* HeroineAnimator() { return LevelBaseDC::CharacterAnimator(); }
    static float Z() {
        Object* h = Heroine();
        return h ? h->transform().position().z : 0.0f;
    }
    bool WalkTo(float z, double timeout = 40) {
        return game.RunUntil([z] { return Z() <= z; }, timeout).done();
    }
    // The choice comes in at the location's first point; the press lands once it has faded in.
    void Pick(const std::string& key, int slot, bool left) {
        ASSERT_TRUE(WalkTo(Root(slot) - 0.6f)) << key;
        game.Step(20);
        ASSERT_EQ(Do("press Loc_" + key + "/" + key + "_Selection/" + (left ? "Left" : "Right")), "") << key;
    }
    // A tap as she reaches a decision spot: the best moment on the bar.
    void TapAt(float z) {
        ASSERT_TRUE(WalkTo(z + 0.1f)) << z;
        ASSERT_EQ(Do("tap 0.5 0.4"), "");
    }
    int Count(const char* event) const { return static_cast<int>(game.Events(event).size()); }
};

}  // namespace dresscode
