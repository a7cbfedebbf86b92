/*
 * Owns the scenes, objects and scheduler of a running game and advances them frame by frame. Step
 * updates the clocks, runs posted work, then calls component callbacks, hooks and routines in a
 * fixed order, and frees what was marked for destruction last. Hierarchy changes only set a dirty
 * flag; the sorted component list and the pass lists made from it are rebuilt at the start of a
 * later frame. Callbacks may disable or destroy anything, so lists hold references that are
 * checked at each turn, and flags are set before the callback they stand for.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
uint64_t gNextSerial = 1;
// Bounds the fixed steps of one long frame. With a step of 0.02 this covers 20 seconds, so a
// 30-second frame drops the last 10.
constexpr int kMaxFixedStepsPerFrame = 1000;
}  // namespace

World::World() : serial_(gNextSerial++) {
    ProcessStatics::ResetAll();
    // The clocks are static, so creating a World restarts them for all Worlds.
    Time::Reset();
    gCurrent = this;
    scheduler_ = std::make_unique<Scheduler>();
    // Must be the first scene made: RemoveScene refuses the front one, and the destructor, going
    // from the back, empties it last.
    Scene& dontDestroy = CreateScene("DontDestroyOnLoad");
    dontDestroy.buildIndex = -1;
    activeScene_ = &CreateScene("Untitled");
}

World::~World() {
    World* previous = gCurrent;
    // Callbacks below may ask for the current World, so this one is current until it is gone.
    gCurrent = this;
    // Quit, then disable and destroy everything, as the application ends.
    auto all = Ordered();
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->awoken_) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    while (scenes_.size() > 0) {
        Scene& s = *scenes_.back();
        // Iterates a copy, as DestroyNow takes each root out of the scene's own list.
        for (Object* root : std::vector<Object*>(s.roots)) DestroyNow(*root);
        scenes_.pop_back();
    }
    objects_.clear();
    scheduler_->DestroyAll();
    hooks_.clear();
    hookLists_.clear();
    // Facilities go last, in reverse order of creation; none is remembered from here on.
    serial_ = 0;
    tearingDown_ = true;
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
        // Resetting the pointer leaves the map entry in place, so the map is not being erased from
        // while a facility's destructor runs.
        for (auto& [type, m] : modules_)
            if (m.get() == *it) m.reset();
    }
    modules_.clear();
    gCurrent = previous == this ? nullptr : previous;
}

World& World::Current() {
    if (!gCurrent) throw MissingReference("there is no running World");
    return *gCurrent;
}
World* World::CurrentOrNull() { return gCurrent; }

// Rethrows the stored exception to read its message. A null context stands for the engine itself.
void World::LogGuarded(Entity* context, const char* moment, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::string where = context ? context->DebugPath() : std::string("engine");
        Log::Error(where + ": " + moment + ": " + e.what());
    } catch (...) {
        std::string where = context ? context->DebugPath() : std::string("engine");
        Log::Error(where + ": " + moment + ": unknown error");
    }
}

Scene& World::CreateScene(const std::string& name) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->handle = nextSceneHandle_++;
    scenes_.push_back(std::move(s));
    orderDirty_ = true;
    // The scene is held by pointer, so this reference stays valid when more scenes are added.
    return *scenes_.back();
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(int handle) const {
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

void World::RemoveScene(Scene& scene) {
    if (&scene == scenes_.front().get()) return;
    for (Object* root : std::vector<Object*>(scene.roots)) DestroyNow(*root);
    scene.isLoaded = false;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == &scene) {
            // Read before the erase, which frees the scene that the reference points to.
            bool wasActive = activeScene_ == &scene;
            scenes_.erase(it);
            // Falls back to the first ordinary scene, or to the permanent one if no other is left.
            if (wasActive) activeScene_ = scenes_.size() > 1 ? scenes_[1].get() : scenes_.front().get();
            break;
        }
    orderDirty_ = true;
}

void World::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

int World::AddHook(Phase phase, std::function<void()> fn) {
    hooks_[nextHook_] = {phase, std::move(fn)};
    // Drops the cached list, so RunHooks builds a new one with this hook in it.
    hookLists_.erase(phase);
    return nextHook_++;
}
void World::RemoveHook(int id) {
    auto it = hooks_.find(id);
    if (it == hooks_.end()) return;
    hookLists_.erase(it->second.first);
    hooks_.erase(it);
}

// Calls the hooks of one phase from a cached list, rebuilt only after a hook of that phase was
// added or removed.
void World::RunHooks(Phase phase) {
    auto& slot = hookLists_[phase];
    if (!slot) {
        auto fns = std::make_shared<std::vector<std::function<void()>>>();
        for (auto& [id, h] : hooks_)
            if (h.first == phase) fns->push_back(h.second);
        slot = std::move(fns);
    }
    // This shared copy keeps the list alive when a hook adds or removes hooks and so erases the
    // slot. Such changes count from the next run; a hook removed during this one is still called
    // in it.
    auto fns = slot;
    for (auto& fn : *fns) Guard(nullptr, "engine pass", fn);
}

// Takes ownership of the object and links it under its parent or among the scene's roots. It wakes
// nothing: during a batch the object is only noted for later.
void World::Register(std::unique_ptr<Object> object, Scene& scene, Object* parent) {
    Object* raw = object.get();
    raw->scene_ = &scene;
    if (parent) {
        raw->transform_->parent_ = parent->transform_;
        Object::HierarchyMoved();
        parent->transform_->children_.push_back(raw->transform_);
    } else {
        scene.roots.push_back(raw);
    }
    objects_[raw] = std::move(object);
    orderDirty_ = true;
    if (wakeSuspend_ > 0) JoinBatch(*raw);
}

// Removes the object from the one list that holds it. It keeps its scene_, and the caller must put
// it in a list again or destroy it.
void World::Unparent(Object& object) {
    Transform* t = object.transform_;
    if (t->parent_) {
        auto& list = t->parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
        t->parent_ = nullptr;
        Object::HierarchyMoved();
    } else if (object.scene_) {
        auto& roots = object.scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    orderDirty_ = true;
}

std::vector<Object*> World::ObjectsInOrder(bool includeInactive) const {
    std::vector<Object*> out;
    for (auto& s : scenes_)
        for (Object* root : s->roots)
            root->ForEachInTree(
                [&](Object& o) {
                    if (!o.destroying_) out.push_back(&o);
                },
                includeInactive);
    return out;
}

// Returns the components by execution order, rebuilt only when something changed. The sort is
// stable, so equal orders keep their hierarchy order: orders 0, -5, 0 give the -5 first, then the
// other two as they stood.
const std::vector<Ref<Component>>& World::Ordered() {
    if (!orderDirty_) return ordered_;
    std::vector<Component*> list;
    for (auto& s : scenes_)
        for (Object* root : s->roots)
            root->ForEachInTree([&](Object& o) {
                for (auto& c : o.components_) list.push_back(c.get());
            });
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
        return a->Type().executionOrder < b->Type().executionOrder;
    });
    ordered_.clear();
    ordered_.reserve(list.size());
    for (Component* c : list) ordered_.emplace_back(c);
    orderDirty_ = false;
    // The pass lists are cut from this one and are now out of date.
    passesDirty_ = true;
    return ordered_;
}

// Splits the ordered list by the callbacks each type has, so passes skip types without them.
// Ordered must have run first. Disabled components are included, since RunPass checks that at each
// call.
void World::RebuildPasses() {
    pendingStarts_.clear();
    fixedPass_.clear();
    updatePass_.clear();
    latePass_.clear();
    for (const auto& ref : ordered_) {
        Component* c = ref.Get();
        if (!c) continue;
        if (!c->started_) pendingStarts_.push_back(ref);
        const TypeInfo& type = c->Type();
        if (type.hasFixedUpdate) fixedPass_.push_back(ref);
        if (type.hasUpdate) updatePass_.push_back(ref);
        if (type.hasLateUpdate) latePass_.push_back(ref);
    }
    passesDirty_ = false;
    // Makes RunStarts walk the new list even if nothing was enabled since its last look.
    startsLooked_ = false;
}

// Calls Awake once in a component's life and OnEnable on each change to live. Repeated calls are
// harmless, as the flags show what has been done.
void World::Wake(Component& c) {
    if (c.destroying_ || !c.object_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(&c, "Awake", [&c] { c.Awake(); });
    }
    // Asked again because Awake may have disabled, deactivated or destroyed the component.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.object_->activeInHierarchy()) {
        c.live_ = true;
        // Tells RunStarts that a waiting component may now be ready.
        ++enables_;
        Guard(&c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void World::WakeTree(Object& root) {
    if (!root.activeInHierarchy() || root.destroying_) return;
    // Gathered before any callback runs, since Awake may change the tree.
    std::vector<Ref<Component>> list;
    root.ForEachInTree(
        [&](Object& o) {
            for (auto& c : o.components_) list.emplace_back(c.get());
        },
        false);
    WakeInOrder(std::move(list));
}

// The comparison follows each reference, so all must be alive on entry. Once callbacks run, each
// is checked before use.
void World::WakeInOrder(std::vector<Ref<Component>> list) {
    std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->Type().executionOrder < b->Type().executionOrder;
    });
    for (auto& ref : list)
        if (Component* c = ref.Get()) Wake(*c);
}

// Stops the routines and calls OnDisable on components that were live. Queued invocations are left
// alone, unlike when destroying.
void World::DeactivateTree(Object& root) {
    std::vector<Ref<Component>> list;
    root.ForEachInTree([&](Object& o) {
        for (auto& c : o.components_) list.emplace_back(c.get());
    });
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c) continue;
        scheduler_->StopAllFor(c);
        if (c->live_) {
            c->live_ = false;
            Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
}

void World::JoinBatch(Object& object) {
    // Drops only a repeat of the last entry. An object recorded twice further apart is harmless,
    // as Wake does nothing the second time.
    if (batchObjects_.empty() || batchObjects_.back().Get() != &object) batchObjects_.emplace_back(&object);
}

// While at least one batch is open, registered objects are recorded instead of woken.
World::WakeBatch::WakeBatch(World& w) : world_(w) { ++world_.wakeSuspend_; }

World::WakeBatch::~WakeBatch() {
    // Only the outermost batch wakes objects; closing an inner one just lowers the count.
    if (--world_.wakeSuspend_ > 0) return;
    // Emptied before waking, so batches opened by Awake or OnEnable start with a list of their
    // own.
    auto objects = std::move(world_.batchObjects_);
    world_.batchObjects_.clear();
    std::vector<Ref<Component>> list;
    // Every object the batch made or touched was recorded, parents before their children.
    for (auto& r : objects)
        if (Object* o = r.Get(); o && o->activeInHierarchy())
            for (auto& c : o->components_) list.emplace_back(c.get());
    world_.WakeInOrder(std::move(list));
}

// Marks the whole tree but queues only its root, since DestroyNow gathers the tree again. The
// objects stay in memory until FlushDestroys, while their routines and invocations end now.
void World::MarkDestroy(Object& object) {
    if (object.destroying_) return;
    object.ForEachInTree([&](Object& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) {
            scheduler_->StopAllFor(c.get());
            scheduler_->CancelInvokes(c.get(), nullptr);
        }
    });
    pendingObjects_.emplace_back(&object);
}

void World::MarkDestroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    scheduler_->StopAllFor(&component);
    scheduler_->CancelInvokes(&component, nullptr);
    pendingComponents_.emplace_back(&component);
}

// Works in three rounds over the tree: OnDisable for all, OnDestroy for all, then freeing. An
// OnDestroy can thus still reach the other objects of its tree.
void World::DestroyNow(Object& object) {
    std::vector<Object*> tree;
    object.ForEachInTree([&](Object& o) {
        o.destroying_ = true;
        tree.push_back(&o);
    });
    for (Object* o : tree)
        for (auto& c : o->components_) {
            scheduler_->StopAllFor(c.get());
            scheduler_->CancelInvokes(c.get(), nullptr);
            if (c->live_) {
                c->live_ = false;
                Component* raw = c.get();
                Guard(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    for (Object* o : tree)
        for (auto& c : o->components_)
            if (c->awoken_) {
                Component* raw = c.get();
                Guard(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            }
    Unparent(object);
    // Children first, so no object outlives its parent's record.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Object* o = *it;
        // Components go in reverse order; the Transform is last.
        while (!o->components_.empty()) o->components_.pop_back();
        objects_.erase(o);
    }
    orderDirty_ = true;
}

void World::DestroyImmediate(Object* object) {
    // The pointer is only looked up as a key before use, so null or an object already freed does
    // nothing.
    if (object && objects_.count(object)) DestroyNow(*object);
}

void World::FlushDestroys() {
    // Repeats because OnDisable and OnDestroy may mark more things for destruction.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->live_) {
                c->live_ = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            Object* owner = c->object_;
            auto& list = owner->components_;
            // This frees the component, so c must not be used after it.
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
            ++owner->componentsVersion_;
            orderDirty_ = true;
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
}

// Calls Start on live components that have not had it. The walk is skipped when nothing was
// enabled since the last one.
void World::RunStarts() {
    if (startsLooked_ && startsLookedAt_ == enables_) return;
    // Enables made by the starts below are looked at next time.
    const uint64_t enables = enables_;
    // Started and destroyed components leave the list; disabled ones wait for a later pass.
    size_t kept = 0;
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        if (!c || c->started_ || c->destroying_ || c->object_->destroying_) continue;
        if (!c->live_) {
            // Packs waiting entries to the front: from [A disabled, B started, C disabled], A and
            // C remain and the list shrinks to 2.
            pendingStarts_[kept++] = pendingStarts_[i];
            continue;
        }
        // Set first, so a Start that fails is not tried again.
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    pendingStarts_.resize(kept);
    startsLooked_ = true;
    startsLookedAt_ = enables;
}

void World::RunPass(const std::vector<Ref<Component>>& list, void (Component::*moment)(), const char* name) {
    for (auto& ref : list) {
        Component* c = ref.Get();
        // Checked at each component's turn, as an earlier callback in this pass may have disabled
        // or destroyed it. One that has not had Start is left out.
        if (!c || !c->started_ || !c->live_ || c->destroying_ || c->object_->destroying_) continue;
        Guard(c, name, [c, moment] { (c->*moment)(); });
    }
}

void World::Step(double dt) {
    World* previous = gCurrent;
    gCurrent = this;
    inFrame_ = true;

    Time::frameCount += 1;
    Time::unscaledDeltaTime = static_cast<float>(dt);
    // With dt 0.02 and timeScale 0.5 the scaled clock moves by 0.01 and the unscaled one by 0.02.
    double scaled = dt * static_cast<double>(Time::timeScale);
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeExact += scaled;
    Time::unscaledTimeExact += dt;
    // Copied from the double clock rather than summed in float, which would lose small steps in
    // long runs.
    Time::time = static_cast<float>(Time::timeExact);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeExact);
    Time::realtimeSinceStartup = Time::unscaledTime;

    // Scene loads and other work asked for during the last frame.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) Guard(nullptr, "frame start", fn);

    // Components that exist now take part in this frame's passes; ones made during the frame
    // join at the next.
    Ordered();
    if (passesDirty_) RebuildPasses();
    RunStarts();

    // Time left over carries to the next frame: 0.05 with a step of 0.02 gives two steps and keeps
    // 0.01.
    fixedAccumulator_ += scaled;
    double fdt = Time::fixedDeltaTime;
    // A fixed step of zero would never use up the accumulator, so fixed steps are skipped.
    if (fdt > 1e-9) {
        int steps = 0;
        float frameDelta = Time::deltaTime;
        while (fixedAccumulator_ >= fdt - 1e-9 && steps < kMaxFixedStepsPerFrame) {
            fixedAccumulator_ -= fdt;
            ++steps;
            Time::fixedTime += static_cast<float>(fdt);
            Time::inFixedStep = true;
            // During a fixed step deltaTime reads as the step length; the frame's value is put
            // back afterwards.
            Time::deltaTime = static_cast<float>(fdt);
            RunPass(fixedPass_, &Component::FixedUpdate, "FixedUpdate");
            RunHooks(Phase::FixedStep);
            scheduler_->RunFixed();
            Time::inFixedStep = false;
            Time::deltaTime = frameDelta;
        }
        // Past the cap a frame gives up its backlog rather than carry it into the next ones.
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    }

    RunHooks(Phase::Input);
    // A second look, so components enabled in the fixed steps or the input hooks get Start before
    // their first Update.
    RunStarts();
    RunPass(updatePass_, &Component::Update, "Update");
    // Routines resume after Update and before LateUpdate, so LateUpdate sees what they changed.
    scheduler_->RunFramePass();
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Animators);
    RunPass(latePass_, &Component::LateUpdate, "LateUpdate");
    RunHooks(Phase::CameraBrain);
    RunHooks(Phase::Draw);
    scheduler_->RunEndOfFrame();
    // Last in the frame, so objects marked during it stay in memory for the passes above.
    FlushDestroys();

    inFrame_ = false;
    // If no World was current before, this one stays current between frames.
    gCurrent = previous ? previous : this;
}

void World::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

}  // namespace engine
