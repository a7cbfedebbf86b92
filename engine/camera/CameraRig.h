#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A virtual camera: a place to view from, on an object of its own. The main camera's brain
// renders through the live rig, the enabled one with the highest priority (the most recently
// enabled among equals), and blends when that changes.
//
// Each frame, after LateUpdate, an enabled rig first turns to face `lookAt`, then, with
// `framing` on, places itself `cameraDistance` behind the followed point along its own forward.
// With a target cleared or gone, that step is skipped and the rig keeps the pose it has, so a
// rig without targets is moved only by its transform (scripts, tweens).
class CameraRig : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;  // may stay empty
    Ref<Transform> lookAt;  // may stay empty
    bool framing = true;    // off: the follow target no longer moves the rig
    float cameraDistance = 10.0f;
    glm::vec3 trackedObjectOffset{0.0f};  // in the followed object's frame
    glm::vec3 followOffset{0.0f};         // in world space, added to the framed position
    float fieldOfView = 60.0f;            // vertical, degrees

    // The rig the main camera renders through; null when no rig is enabled.
    static CameraRig* Live();
    bool IsLive() const { return Live() == this; }

    // The point the framing keeps in view: the follow target moved by the tracked-object offset.
    glm::vec3 TrackedPoint() const;

    // Places the rig from its targets; the camera pass calls it.
    void UpdateRig();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
