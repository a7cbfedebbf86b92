/*
 * Starts one routine per call, which waits out the delay and then fades the canvas group in,
 * enables the camera components or switches the object off. The two activating calls switch the
 * object on at once, so their delay holds back only the fade or the camera. Both deactivating
 * calls share DeactivateAfter and differ only in whether the camera is disabled first.
 */
#include "game/ui/CommonObjectActivator.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/VirtualCamera.h"

// With a delay of 1 the object is active at once, fades from 1 to 1.25 seconds and can take input
// from then on. The alpha is not reset here, so the fade is seen only if the group starts out
// transparent.
void CommonObjectActivator::ActivateWithCanvas(float delay) {
    gameObject().SetActive(true);
    StartRoutine(FadeInAfter(delay));
}

void CommonObjectActivator::ActivateWithVirtualCamera(float delay) {
    // The object has to be active before the routine starts, because an inactive object does not
    // keep its routines.
    gameObject().SetActive(true);
    StartRoutine(EnableCameraAfter(delay));
}

// Leaves the enabled state of the camera components as it is.
void CommonObjectActivator::DeactivateWithObject(float delay) { StartRoutine(DeactivateAfter(delay, false)); }

void CommonObjectActivator::DeactivateWithVirtualCamera(float delay) { StartRoutine(DeactivateAfter(delay, true)); }

engine::Routine CommonObjectActivator::FadeInAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Log::Warning("CommonObjectActivator: " + gameObject().DebugPath() + " has no canvas group to fade in");
        co_return;
    }
    engine::Tweens::Fade(*group, 1.0f, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete({this, [this] {
                         // Looked up again, since the group may have been removed during the fade.
                         auto* g = GetComponent<engine::CanvasGroup>();
                         // When activateBlocksRaycasts is false, the group's input flags stay as
                         // the scene set them.
                         if (g && activateBlocksRaycasts) {
                             g->blocksRaycasts = true;
                             g->interactable = true;
                         }
                     }});
}

engine::Routine CommonObjectActivator::EnableCameraAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    SetCameraEnabled(true);
}

engine::Routine CommonObjectActivator::DeactivateAfter(float delay, bool cameraToo) {
    co_await engine::WaitSeconds(delay);
    // The camera goes first: switching the object off drops its routines, this one included, so
    // that call has to be the last.
    if (cameraToo) SetCameraEnabled(false);
    gameObject().SetActive(false);
}

// The rig is what the camera system blends to by priority; the game's own virtual camera beside
// it keeps track of which camera object is live, so it follows the rig.
void CommonObjectActivator::SetCameraEnabled(bool value) {
    auto* rig = GetComponent<engine::CameraRig>();
    auto* cam = GetComponent<VirtualCamera>();
    // Either component alone is enough; the warning comes only when both are absent.
    if (!rig && !cam) {
        engine::Log::Warning("CommonObjectActivator: " + gameObject().DebugPath() + " has no virtual camera");
        return;
    }
    if (rig) rig->SetEnabled(value);
    if (cam) cam->SetEnabled(value);
}

REFLECT(CommonObjectActivator, FIELDS(duration, activateBlocksRaycasts),
        METHODS(ActivateWithCanvas, ActivateWithVirtualCamera, DeactivateWithObject, DeactivateWithVirtualCamera))
