/*
 * Declares a controller reached through a shared Instance, whose calls switch optional camera
 * objects on and off.
 */
#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Reflection.h"
#include "framework/ScriptBase.h"

// Switches the fixed set of cameras of a dress-code location by activating their objects.
class VirtualCameraController : public QZGameBase::ScriptBase {
public:
    engine::Ref<engine::Object> selectionCam, limoCam, endCam, photoCam, customizationCam;

    // Awake replaces this reference, so read it afresh instead of keeping a pointer to an earlier
    // controller.
    static inline engine::ProcessStatic<engine::Ref<VirtualCameraController>> Instance{};

    void Awake() override;

    // Touches this camera alone, unlike EnableLimoCam and EnableEndCam, which also switch others
    // off.
    void EnableSelectionCam() { SetActive(selectionCam, true); }
    void DisableSelectionCam() { SetActive(selectionCam, false); }
    void EnableLimoCam();
    void EnableEndCam();
    // The payload is not read; the subject comes from CharacterSetter.
    void EnablePhotoCam(const engine::Boxed& payload);
    void EnableCustomizationCam();
    void DisableCustomizationCam() { SetActive(customizationCam, false); }
    // Null when no camera is assigned, so callers must check.
    engine::Object* GetSelectionCam() const { return selectionCam.Get(); }
    engine::Object* GetEndCam() const { return endCam.Get(); }

private:
    static void SetActive(const engine::Ref<engine::Object>& cam, bool on);
    static void FollowCurrentChar(const engine::Ref<engine::Object>& cam);
};
