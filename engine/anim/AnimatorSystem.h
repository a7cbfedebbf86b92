#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Animator;
class ClipAnimation;

// Per-world animation state: the enabled animators and clip players, advanced in
// Phase::Animators in the order they were enabled, and the controllers read so far.
class AnimatorSystem : public WorldModule {
public:
    AnimatorSystem();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(ClipAnimation* c);
    void Remove(ClipAnimation* c);

    // The controller of that name, read once per world; null after a logged load error.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);

private:
    void Step();

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipAnimation>> clips_;
    std::vector<Ref<Animator>> pass_;  // this pass's snapshot, kept to spare an allocation a frame
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
