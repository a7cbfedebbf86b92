#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Object;
class Component;
class Scheduler;

// Engine passes that facilities (physics, tweens, animators, cameras, backends) hook into.
enum class Phase { FixedStep, Input, Tweens, Animators, CameraBrain, Draw };

// Per-world state of an engine facility, created on first use and destroyed with the world.
class WorldModule {
public:
    virtual ~WorldModule() = default;
};

// The frame loop and everything alive in one run of the game. Creating a World starts a new
// process: process statics and clocks reset, and it becomes the current world.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();       // throws MissingReference when there is none
    static World* CurrentOrNull();

    // One frame of `dt` real seconds (scaled by Time::timeScale for game time).
    void Step(double dt = 1.0 / 60.0);
    void StepFrames(int frames, double dt = 1.0 / 60.0);

    // Scenes. The scene of objects that survive loads always exists and comes first.
    Scene& CreateScene(const std::string& name);
    Scene& activeScene() { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene& persistentScene() { return *scenes_.front(); }
    std::vector<Scene*> scenes() const;
    Scene* FindScene(int handle) const;
    // Destroys every object of the scene now and forgets it; only outside the frame's passes
    // (the scene manager calls it at the start of a frame).
    void RemoveScene(Scene& scene);
    void DestroyImmediate(Object* object);

    // Work for the start of the next frame, before anything else runs (scene loads).
    void Post(std::function<void()> fn);

    int AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(int id);

    template <class M>
    M& Module() {
        // Facilities are asked for many times a frame: each type remembers the last world's one.
        // A world is told apart by its serial, never by its address, which a later world may reuse.
        static uint64_t cachedSerial = 0;
        static M* cached = nullptr;
        if (cachedSerial == serial_ && cached) return *cached;
        auto& slot = modules_[std::type_index(typeid(M))];
        if (!slot) {
            slot = std::make_unique<M>();
            moduleOrder_.push_back(slot.get());
        }
        M& m = static_cast<M&>(*slot);
        if (!tearingDown_) {
            cachedSerial = serial_;
            cached = &m;
        }
        return m;
    }

    Scheduler& scheduler() { return *scheduler_; }

    // Objects in scene order (scenes, roots, depth first). Active in hierarchy only, unless asked.
    std::vector<Object*> ObjectsInOrder(bool includeInactive) const;

    // While a batch is open, new objects and components do not wake; closing it wakes every
    // active one of them, all wakes before any start (scene loads, prefab instances).
    class WakeBatch {
    public:
        explicit WakeBatch(World& w);
        ~WakeBatch();
        WakeBatch(const WakeBatch&) = delete;
        WakeBatch& operator=(const WakeBatch&) = delete;

    private:
        World& world_;
    };

    // Calls `fn` for `c`, catching a missing reference or other error: it is logged with the
    // object's path and ends only this call.
    template <class F>
    static void Guard(Entity* context, const char* moment, F&& fn) {
        try {
            fn();
        } catch (...) {
            LogGuarded(context, moment, std::current_exception());
        }
    }
    static void LogGuarded(Entity* context, const char* moment, std::exception_ptr error);

    // --- used by Object and Component ---
    void Register(std::unique_ptr<Object> object, Scene& scene, Object* parent);
    void WakeTree(Object& root);
    void Wake(Component& c);
    void DeactivateTree(Object& root);
    void MarkDestroy(Object& object);
    void MarkDestroy(Component& component);
    void HierarchyChanged() { orderDirty_ = true; }
    bool wakeSuspended() const { return wakeSuspend_ > 0; }
    // An existing object whose components the open batch wakes when it closes.
    void JoinBatch(Object& object);
    void Unparent(Object& object);  // takes a root out of its scene's root list or its parent's children

private:
    void WakeInOrder(std::vector<Ref<Component>> list);  // by execution order, then the list's order
    void RunStarts();
    void RunPass(const std::vector<Ref<Component>>& list, void (Component::*moment)(), const char* name);
    void RebuildPasses();
    void RunHooks(Phase phase);
    void FlushDestroys();
    void DestroyNow(Object& object);
    const std::vector<Ref<Component>>& Ordered();

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::unordered_map<Object*, std::unique_ptr<Object>> objects_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::function<void()>> posted_;
    std::map<int, std::pair<Phase, std::function<void()>>> hooks_;
    // Each phase's hooks as a pass runs them, remade only after a hook is added or removed; a
    // running pass holds its own list, so what it adds or removes counts from the next pass.
    std::map<Phase, std::shared_ptr<const std::vector<std::function<void()>>>> hookLists_;
    int nextHook_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules_;
    std::vector<WorldModule*> moduleOrder_;
    uint64_t serial_;              // unique per world in this process; 0 once it tears down
    bool tearingDown_ = false;
    std::vector<Ref<Object>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<Ref<Object>> batchObjects_;
    std::vector<Ref<Component>> ordered_;
    // This frame's passes, taken from the ordered list at the frame's start: the components yet
    // to start, and for each per-frame moment the components whose type has one of its own.
    std::vector<Ref<Component>> pendingStarts_, fixedPass_, updatePass_, latePass_;
    bool passesDirty_ = true;
    // Components waiting to start can start only once enabled: counts enables, and the count at
    // the last look through the waiting ones, so a frame with no new enable skips the look.
    uint64_t enables_ = 0;
    uint64_t startsLookedAt_ = 0;
    bool startsLooked_ = false;
    bool orderDirty_ = true;
    int wakeSuspend_ = 0;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
