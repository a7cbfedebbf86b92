/*
 * Computes a rig's pose from its targets and keeps the rig listed in the CameraSystem while it is
 * enabled.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT(CameraRig, FIELDS(priority, follow, lookAt, framing, cameraDistance, trackedObjectOffset, followOffset, fieldOfView),
        OPTIONAL(follow, lookAt))

CameraRig* CameraRig::Live() {
    CameraSystem* system = CameraSystem::Find();
    return system ? system->LiveRig() : nullptr;
}

glm::vec3 CameraRig::TrackedPoint() const {
    const Transform* target = follow.Get();
    if (!target) return transform().position();
    return target->position() + target->rotation() * trackedObjectOffset;
}

void CameraRig::UpdateRig() {
    Transform& t = transform();
    // Aim first, so that a rig that follows and looks at the same object sees it straight ahead.
    if (const Transform* aim = lookAt.Get()) {
        glm::vec3 toTarget = aim->position() - t.position();
        // Closer than about 1e-5 units there is no usable direction, so the rotation stays as it
        // is.
        if (glm::dot(toTarget, toTarget) > 1e-10f) t.SetRotation(LookRotation(toTarget));
    }
    // Uses the forward just set above. With the tracked point at (0, 1, 0), forward (0, 0, 1),
    // distance 10 and no followOffset, the rig lands at (0, 1, -10).
    if (framing && follow.Get()) t.SetPosition(TrackedPoint() + followOffset - t.forward() * cameraDistance);
}

void CameraRig::OnEnable() { CameraSystem::Get().Add(*this); }
void CameraRig::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Remove(*this);
}

}  // namespace engine
