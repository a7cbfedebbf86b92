/*
 * Holds the lists of enabled cameras, rigs and brains, which fill and empty through their OnEnable
 * and OnDisable. The constructor hooks Step into the World's CameraBrain phase. Step updates the
 * rigs before the brains, so a brain copies a pose computed in the same frame.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Also drops entries whose target is gone. That happens only when a list changes, so readers must
// still expect null handles.
template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == &item || !r; }), list.end());
}
// Marked for destruction (itself or its object): skipped at once, before the end of the frame.
bool Leaving(const Component& c) { return c.isDestroying() || c.gameObject().isDestroying(); }

// Erasing first keeps an item from being listed twice and moves one that is added again to the
// end.
template <class T>
void Append(std::vector<Ref<T>>& list, T& item) {
    Erase(list, item);
    list.emplace_back(&item);
}
}  // namespace

CameraSystem::CameraSystem() { World::Current().AddHook(Phase::CameraBrain, [this] { Step(); }); }

CameraSystem& CameraSystem::Get() { return World::Current().Module<CameraSystem>(); }

CameraSystem* CameraSystem::Find() {
    World* world = World::CurrentOrNull();
    return world ? &world->Module<CameraSystem>() : nullptr;
}

void CameraSystem::Add(Camera& camera) { Append(cameras_, camera); }
void CameraSystem::Remove(Camera& camera) { Erase(cameras_, camera); }
void CameraSystem::Add(CameraBrain& brain) { Append(brains_, brain); }
void CameraSystem::Remove(CameraBrain& brain) { Erase(brains_, brain); }

void CameraSystem::Add(CameraRig& rig) {
    Remove(rig);
    // The stamp grows with every enable, so a rig enabled again outranks its equals in LiveRig.
    rigs_.push_back({Ref<CameraRig>(&rig), ++enableCount_});
}

void CameraSystem::Remove(CameraRig& rig) {
    rigs_.erase(std::remove_if(rigs_.begin(), rigs_.end(), [&](const RigEntry& e) { return e.rig.Get() == &rig || !e.rig; }),
                rigs_.end());
}

Camera* CameraSystem::MainCamera() const {
    for (const Ref<Camera>& ref : cameras_)
        if (Camera* camera = ref.Get(); camera && !Leaving(*camera) && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

// Worked out afresh on each call, so a changed priority counts at once. Given priority 10 with
// stamp 1, 20 with stamp 2 and 20 with stamp 5, the last one wins.
CameraRig* CameraSystem::LiveRig() const {
    const RigEntry* best = nullptr;
    for (const RigEntry& e : rigs_) {
        const CameraRig* rig = e.rig.Get();
        if (!rig || Leaving(*rig)) continue;
        if (!best || rig->priority > best->rig->priority ||
            (rig->priority == best->rig->priority && e.enabledAt > best->enabledAt))
            best = &e;
    }
    return best ? best->rig.Get() : nullptr;
}

void CameraSystem::Step() {
    // Copies: a rig or brain may enable or disable others from game code it reaches.
    std::vector<RigEntry> rigs = rigs_;
    // The copy can name rigs that were disabled or marked for destruction since it was taken, so
    // each is checked again just before its call.
    for (const RigEntry& e : rigs)
        if (CameraRig* rig = e.rig.Get(); rig && rig->isActiveAndEnabled() && !Leaving(*rig))
            World::Guard(rig, "camera rig", [rig] { rig->UpdateRig(); });
    // Copied only after the rigs have run, so a brain enabled by one of them is in the list.
    std::vector<Ref<CameraBrain>> brains = brains_;
    for (const Ref<CameraBrain>& ref : brains)
        if (CameraBrain* brain = ref.Get(); brain && brain->isActiveAndEnabled() && !Leaving(*brain))
            World::Guard(brain, "camera brain", [brain] { brain->UpdateBrain(); });
}

}  // namespace engine

