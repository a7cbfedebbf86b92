#pragma once
#include <memory>

#include "engine/core/World.h"

namespace engine {

class Rigidbody;
class Collider;

// The physics of one World: steps the simulation once per fixed step, by
// Time::fixedDeltaTime, and reports contacts and trigger overlaps to both objects' components.
// Bodies and colliders register while enabled; the simulated shapes are rebuilt from them at
// the next step, so any change of fields, scale or hierarchy is picked up there.
class PhysicsWorld : public WorldModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();  // of the current World

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    // Ends the collider's contacts now (their exit callbacks run) and drops it.
    void Remove(Collider& collider);

    // One simulation step of `dt` seconds with its contact callbacks; the fixed-step hook calls it.
    void Step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
