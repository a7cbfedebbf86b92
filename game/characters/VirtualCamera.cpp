/*
 * Tracks the active camera object through enabling and disabling, and changes the framing of the
 * camera rig on its own object. The setters reach the rig through Rig() and do nothing without
 * one. Distance and field of view are written at once when their duration is zero or less;
 * otherwise a routine or a tween moves them over time. Track offsets are always immediate.
 */
#include "game/characters/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

REFLECT(VirtualCamera,
        FIELDS(fovChangeDuration, fovEasing, tweenFovEasing, distanceChangeDuration, distanceEasing, autoLerpDistance,
               targetDistance, autoLerpFov, targetFov),
        METHODS(SetDistance, SetFOV, SetFOVTween, SetTrackOffsetX, SetTrackOffsetY, SetTrackOffsetZ))

void VirtualCamera::OnEnable() {
    // Must be read before the next line overwrites it, or prev would point at this camera itself.
    prev = ActiveVirtualCamera.get();
    ActiveVirtualCamera = engine::Ref<engine::Transform>(&transform());
}

// Enabling A and then B leaves A in B's prev, so disabling B makes A active again. This relies on
// cameras being disabled in reverse order.
void VirtualCamera::OnDisable() { ActiveVirtualCamera = prev; }

void VirtualCamera::Start() {
    virtualCamera = GetComponent<engine::CameraRig>();
    if (autoLerpDistance) SetDistance(targetDistance);
    if (autoLerpFov) SetFOVTween(targetFov);
}

engine::CameraRig* VirtualCamera::Rig() {
    // Setters can be called before Start has run, so the rig is looked up on demand.
    if (!virtualCamera) virtualCamera = GetComponent<engine::CameraRig>();
    engine::CameraRig* rig = virtualCamera.Get();
    if (!rig) engine::Log::Once(engine::LogLevel::Warning, DebugPath() + ":norig", DebugPath() + ": no camera rig beside it; nothing to change");
    return rig;
}

void VirtualCamera::SetDistance(float distance) {
    engine::CameraRig* rig = Rig();
    if (!rig) return;
    // The direct write also keeps a zero duration out of DistanceRoutine, which divides by it.
    if (distanceChangeDuration <= 0) rig->cameraDistance = distance;
    else StartRoutine(DistanceRoutine(distance));
}

void VirtualCamera::SetFOV(float fov) {
    engine::CameraRig* rig = Rig();
    if (!rig) return;
    if (fovChangeDuration <= 0) rig->fieldOfView = fov;
    else StartRoutine(FovRoutine(fov));
}

// Shares fovChangeDuration with SetFOV but runs as an engine tween with tweenFovEasing instead of
// a routine with fovEasing.
void VirtualCamera::SetFOVTween(float fov) {
    engine::CameraRig* rig = Rig();
    if (!rig) return;
    if (fovChangeDuration <= 0) rig->fieldOfView = fov;
    else DOFOV(*rig, fov, fovChangeDuration, tweenFovEasing);
}

void VirtualCamera::SetTrackOffsetX(float x) {
    if (engine::CameraRig* rig = Rig()) rig->trackedObjectOffset.x = x;
}
void VirtualCamera::SetTrackOffsetY(float y) {
    if (engine::CameraRig* rig = Rig()) rig->trackedObjectOffset.y = y;
}
void VirtualCamera::SetTrackOffsetZ(float z) {
    if (engine::CameraRig* rig = Rig()) rig->trackedObjectOffset.z = z;
}

engine::Tween VirtualCamera::DOFOV(engine::CameraRig& camera, float endValue, float duration, std::optional<engine::Ease> ease,
                                   bool snapping) {
    // The tween's callbacks hold this reference because the rig may be destroyed while the tween
    // runs; the setter then writes nothing.
    engine::Ref<engine::CameraRig> rig(&camera);
    engine::Tween t = engine::Tweens::To<float>(
        &camera, [rig] { return rig ? rig->fieldOfView : 0.0f; },
        [rig, snapping](float v) {
            // Snapping writes whole degrees, so 42.6 becomes 43.
            if (rig) rig->fieldOfView = snapping ? std::round(v) : v;
        },
        endValue, duration);
    if (ease) t.SetEase(*ease);
    return t;
}

// Neither routine stops an earlier one: overlapping calls both write, the later one last.
engine::Routine VirtualCamera::DistanceRoutine(float target) {
    const float start = virtualCamera ? virtualCamera->cameraDistance : 0.0f;
    float p = 0;
    while (p < 1) {
        // Progress advances before the first write: a duration of 1 s with 0.25 s frames writes at
        // 0.25, 0.5, 0.75 and 1. The duration is read each frame, so a change midway alters the
        // remaining speed.
        p += engine::Time::deltaTime / distanceChangeDuration;
        // The inner cap absorbs a long last frame, and the clamp keeps a curve that overshoots
        // between start and target.
        float e = std::clamp(QZGameBase::Easings::Ease(std::min(p, 1.0f), distanceEasing), 0.0f, 1.0f);
        if (engine::CameraRig* rig = virtualCamera.Get()) rig->cameraDistance = start + (target - start) * e;
        co_await engine::EndOfFrame{};
    }
}

engine::Routine VirtualCamera::FovRoutine(float target) {
    // Starting from the rig's current value avoids a jump when the routine begins.
    const float start = virtualCamera ? virtualCamera->fieldOfView : 0.0f;
    float p = 0;
    while (p < 1) {
        p += engine::Time::deltaTime / fovChangeDuration;
        float e = std::clamp(QZGameBase::Easings::Ease(std::min(p, 1.0f), fovEasing), 0.0f, 1.0f);
        if (engine::CameraRig* rig = virtualCamera.Get()) rig->fieldOfView = start + (target - start) * e;
        co_await engine::EndOfFrame{};
    }
}
