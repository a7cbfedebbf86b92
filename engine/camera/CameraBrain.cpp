/*
 * Moves the camera's transform and field of view to match the live rig, one UpdateBrain call per
 * frame. When the live rig changes, the view at that moment is stored as a fixed starting pose.
 * Later frames mix from it towards the rig's current pose, which is read anew each time, so a rig
 * that moves during the blend is still met exactly at the end.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_ENUM(CameraBlendStyle, Cut, Linear, EaseInOut)
REFLECT(CameraBrain, FIELDS(blendTime, blendStyle))

namespace {
// The same slack the scheduler's waits allow, so a blend ends on one definite frame.
constexpr float kTimeEpsilon = 1e-6f;
}  // namespace

float CameraBrain::BlendProgress() const {
    if (!blending_) return 1.0f;
    return std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
}

void CameraBrain::UpdateBrain() {
    CameraRig* live = CameraRig::Live();
    bool started = false;
    // The second test covers a handle that is still set although it yields null, as does the live
    // rig; it is then assigned null.
    if (live != active_.Get() || (!live && active_.IsSet())) {
        const bool blend = live && hasShownRig_ && blendStyle != CameraBlendStyle::Cut && blendTime > 0.0f;
        active_ = live;
        blending_ = blend;
        if (blend) {
            // The start is read from the camera itself, so a change in mid-blend sets off from the
            // mixed view on screen and takes a full blendTime again.
            blendFrom_ = CurrentPose();
            blendElapsed_ = 0.0f;
            started = true;
        }
    }
    // hasShownRig_ keeps its value here, so after a gap without rigs the next one blends in from
    // where the camera rested.
    if (!live) {
        blending_ = false;
        return;
    }

    Pose pose = PoseOf(*live);
    if (blending_) {
        // The frame the live rig changes still shows the old view; time counts from the next.
        if (!started) blendElapsed_ += Time::deltaTime;
        if (blendElapsed_ >= blendTime - kTimeEpsilon) {
            blending_ = false;
        } else {
            const float w = Weight(blendElapsed_ / blendTime);
            pose.position = glm::mix(blendFrom_.position, pose.position, w);
            pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, w);
            pose.fieldOfView = blendFrom_.fieldOfView + (pose.fieldOfView - blendFrom_.fieldOfView) * w;
        }
    }
    Apply(pose);
    hasShownRig_ = true;
}

// With EaseInOut and 0.5 s of 2 s gone, progress 0.25 gives 0.0625 * 2.5 = 0.15625. Cut matters
// only if the style is switched during a blend: the rig's full pose then shows at once.
float CameraBrain::Weight(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    switch (blendStyle) {
        case CameraBlendStyle::Cut: return 1.0f;
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
    Pose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    if (const Camera* camera = GetComponent<Camera>()) pose.fieldOfView = camera->fieldOfView;
    return pose;
}

CameraBrain::Pose CameraBrain::PoseOf(const CameraRig& rig) {
    Pose pose;
    pose.position = rig.transform().position();
    pose.rotation = rig.transform().rotation();
    pose.fieldOfView = rig.fieldOfView;
    return pose;
}

void CameraBrain::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::OnEnable() { CameraSystem::Get().Add(*this); }
void CameraBrain::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->Remove(*this);
}

}  // namespace engine
