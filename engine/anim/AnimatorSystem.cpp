/*
 * Ticks the enabled clip players and then the animators once per Phase::Animators, through a hook
 * set in the constructor. The Add and Remove overloads may change the lists in the middle of a
 * pass, because Step walks copies and checks each component again just before its tick. Controller
 * loads state machines on first request and shares the result.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Log.h"

namespace engine {


AnimatorSystem::AnimatorSystem() { World::Current().AddHook(Phase::Animators, [this] { Step(); }); }

void AnimatorSystem::Add(Animator* a) {
    for (auto& r : animators_)
        if (r == a) return;
    animators_.emplace_back(a);
}
void AnimatorSystem::Remove(Animator* a) {
    // References whose object is gone are dropped along with `a`, so dead entries do not pile up.
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return r.Get() == a || !r; });
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Controller(const std::string& name) {
    const std::string key = AnimatorController::PathOf(name).string();
    if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
    std::shared_ptr<const AnimatorController> c;
    try {
        c = AnimatorController::Load(key);
    } catch (const std::exception& e) {
        Log::Error(std::string("animator controller \"") + name + "\": " + e.what());
    }
    // A failed load is stored as null too, so later requests return null without reading the file
    // or logging again.
    controllers_[key] = c;
    return c;
}

void AnimatorSystem::Add(ClipAnimation* c) {
    for (auto& r : clips_)
        if (r == c) return;
    clips_.emplace_back(c);
}
void AnimatorSystem::Remove(ClipAnimation* c) {
    std::erase_if(clips_, [c](const Ref<ClipAnimation>& r) { return r.Get() == c || !r; });
}

void AnimatorSystem::Step() {
    // Snapshots: what a pass enables joins at the next one, what it ends is skipped at once.
    auto clips = clips_;
    for (auto& ref : clips) {
        ClipAnimation* c = ref.Get();
        if (c && !c->isDestroying() && c->isActiveAndEnabled()) World::Guard(c, "clip animation", [c] { c->Tick(); });
    }
    pass_.assign(animators_.begin(), animators_.end());
    for (auto& ref : pass_) {
        Animator* a = ref.Get();
        if (a && !a->isDestroying() && a->isActiveAndEnabled()) World::Guard(a, "animator", [a] { a->Tick(); });
    }
}

}  // namespace engine
