/*
 * Turns camera objects on and off, and points the photo and customization rigs at the current
 * character as they are enabled. All switching goes through SetActive, which skips an empty
 * reference.
 */
#include "game/characters/VirtualCameraController.h"

#include "engine/camera/CameraRig.h"
#include "game/characters/CharacterSetter.h"

REFLECT(VirtualCameraController, FIELDS(selectionCam, limoCam, endCam, photoCam, customizationCam),
        OPTIONAL(selectionCam, limoCam, endCam, photoCam, customizationCam),
        METHODS(EnableSelectionCam, DisableSelectionCam, EnableLimoCam, EnableEndCam, EnablePhotoCam,
                EnableCustomizationCam, DisableCustomizationCam))

void VirtualCameraController::Awake() {
    // The newest controller wins.
    if (VirtualCameraController* old = Instance->Get(); old && old != this) engine::Object::Destroy(old);
    Instance = engine::Ref<VirtualCameraController>(this);
}

// Selection, limo and end cameras exclude each other here and in EnableEndCam; the photo and
// customization cameras are left as they are.
void VirtualCameraController::EnableLimoCam() {
    SetActive(selectionCam, false);
    SetActive(limoCam, true);
    SetActive(endCam, false);
}

void VirtualCameraController::EnableEndCam() {
    SetActive(selectionCam, false);
    SetActive(limoCam, false);
    SetActive(endCam, true);
}

void VirtualCameraController::EnablePhotoCam(const engine::Boxed&) {
    // The subject is set first, so the rig already has it when its object becomes active.
    FollowCurrentChar(photoCam);
    SetActive(photoCam, true);
}

void VirtualCameraController::EnableCustomizationCam() {
    FollowCurrentChar(customizationCam);
    SetActive(customizationCam, true);
}

void VirtualCameraController::SetActive(const engine::Ref<engine::Object>& cam, bool on) {
    if (engine::Object* o = cam.Get()) o->SetActive(on);
}

void VirtualCameraController::FollowCurrentChar(const engine::Ref<engine::Object>& cam) {
    engine::Object* o = cam.Get();
    if (!o) return;
    if (auto* rig = o->GetComponent<engine::CameraRig>()) {
        engine::Object* body = CharacterSetter::CurrentChar->Get();
        // With no current character the old subject is cleared. The choice is made only on
        // enabling, so a later change of character needs another call.
        rig->follow = body ? &body->transform() : nullptr;
    }
}
