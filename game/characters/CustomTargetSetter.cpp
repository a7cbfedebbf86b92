/*
 * Aims a camera rig or a progress bar at a character each time CharacterSetDC arrives: with
 * setVCam on, the target is CharacterSetter::CurrentChar and the payload is ignored, otherwise it
 * is the payload's animator.
 */
#include "game/characters/CustomTargetSetter.h"

#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/characters/CharacterSetter.h"
#include "game/characters/VirtualCamera.h"
#include "game/ui/UIProgress.h"

namespace QZGameBase {

void CustomTargetSetter::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(SetTarget));
}

void CustomTargetSetter::SetTarget(const engine::Boxed& payload) {
    if (setVCam) {
        engine::Object* heroine = CharacterSetter::CurrentChar->Get();
        auto* vcam = GetComponent<VirtualCamera>();
        // The rig named by a VirtualCamera on this object wins; without one, a CameraRig on the
        // object itself is used.
        engine::CameraRig* rig = vcam && vcam->virtualCamera ? vcam->virtualCamera.Get() : GetComponent<engine::CameraRig>();
        if (rig && heroine) rig->follow = &heroine->transform();
        return;
    }
    auto* animator = payload.As<engine::Animator>();
    auto* progress = GetComponent<UIProgress>();
    if (animator && progress) progress->trackObject = &animator->transform();
}

REFLECT(CustomTargetSetter, BASE(ScriptBase), FIELDS(setVCam), METHODS(SetTarget))

}  // namespace QZGameBase
