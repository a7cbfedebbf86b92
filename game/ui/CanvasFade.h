#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// The full-screen black curtain of a level scene, on game time. It opens when the scene loads
// if the previous scene's curtain ended black (or the scene forces it), and closes and opens
// around cuts. A duration of -1 means `duration`.
class CanvasFade : public engine::Component {
public:
    float duration = 0.5f;            // set in the scene
    bool forceLoadWithBlack = false;  // set in the scene
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the "Fade" child's group, taken at wake

    // The curtain's state carried into the next scene; black at process start.
    static inline engine::ProcessStatic<bool> loadWithBlack{true};

    void FadeToBlack(engine::Action onComplete = nullptr, float delay = 0, float fadeDuration = -1);
    void FadeToClear(engine::Action onComplete = nullptr, float delay = 0, float fadeDuration = -1);
    // Black after `delay`, then clear at once, with the default duration both ways.
    void Fade(engine::Action onBlack = nullptr, engine::Action onClear = nullptr, float delay = 0);

    void Awake() override;

private:
    void FadeTo(float alpha, bool black, engine::Action onComplete, float delay, float fadeDuration);
};
