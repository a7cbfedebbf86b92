/*
 * Keeps a collider registered with the PhysicsWorld while it is enabled, and finds its body by
 * walking up the parents.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

REFLECT(Collider, FIELDS(isTrigger, center))
REFLECT(BoxCollider, BASE(Collider), FIELDS(size))
REFLECT(SphereCollider, BASE(Collider), FIELDS(radius))
REFLECT(CapsuleCollider, BASE(Collider), FIELDS(radius, height, direction))

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every collider at every step: walk the components without gathering a list.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->isDestroying() && rb->isActiveAndEnabled()) return rb;
    // Bodies that are disabled or being destroyed were passed over on the way to the root.
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
    registered_ = true;
}

void Collider::OnDisable() {
    if (!registered_) return;
    // Cleared before Remove, which runs contact-exit callbacks: if one of them disables this
    // collider again, the nested call returns at once.
    registered_ = false;
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace engine
