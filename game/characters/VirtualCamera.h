#pragma once
#include <optional>

#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/Easing.h"

// Sits beside a camera rig and changes its framing distance, field of view and tracked-object
// offset, at once or over a set time; it also remembers which camera object was enabled last.
class VirtualCamera : public engine::Component {
public:
    float fovChangeDuration = 0;
    QZGameBase::Easing fovEasing = QZGameBase::Easing::Linear;
    engine::Ease tweenFovEasing = engine::Ease::Linear;
    float distanceChangeDuration = 0;
    QZGameBase::Easing distanceEasing = QZGameBase::Easing::Linear;
    bool autoLerpDistance = false;
    float targetDistance = 0;
    bool autoLerpFov = false;
    float targetFov = 60;

    engine::Ref<engine::CameraRig> virtualCamera;
    engine::Ref<engine::Transform> prev;  // the camera object that was active when this one was enabled

    // The camera object enabled last and not yet disabled.
    static inline engine::ProcessStatic<engine::Ref<engine::Transform>> ActiveVirtualCamera{};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetDistance(float distance);
    void SetFOV(float fov);
    void SetFOVTween(float fov);
    void SetTrackOffsetX(float x);
    void SetTrackOffsetY(float y);
    void SetTrackOffsetZ(float z);

    // A tween of the rig's field of view, bound to the rig so its tweens can be killed together.
    static engine::Tween DOFOV(engine::CameraRig& camera, float endValue, float duration,
                               std::optional<engine::Ease> ease = std::nullopt, bool snapping = false);

private:
    engine::Routine DistanceRoutine(float target);
    engine::Routine FovRoutine(float target);
    engine::CameraRig* Rig();
};
