#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Shows or hides its object after a delay: fading its canvas group in, handing the view to its
// camera rig, or switching it off. Each call waits in its own routine, so a deactivation of the
// object drops the calls still waiting.
class CommonObjectActivator : public engine::Component {
public:
    float duration = 0.25f;  // kept for scenes; the fade-in always lasts kFadeSeconds
    bool activateBlocksRaycasts = false;

    static constexpr float kFadeSeconds = 0.25f;

    void ActivateWithCanvas(float delay);
    void ActivateWithVirtualCamera(float delay);
    void DeactivateWithObject(float delay);
    void DeactivateWithVirtualCamera(float delay);

private:
    engine::Routine FadeInAfter(float delay);
    engine::Routine EnableCameraAfter(float delay);
    engine::Routine DeactivateAfter(float delay, bool cameraToo);
    void SetCameraEnabled(bool value);
};
