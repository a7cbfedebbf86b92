/*
 * Fades the curtain's canvas group between black and clear, with both directions going through
 * FadeTo. The static loadWithBlack outlives the scene: a completed fade writes it, and the next
 * scene's Awake reads it to decide whether to start covered and open.
 */
#include "game/ui/CanvasFade.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

REFLECT(CanvasFade, FIELDS(duration, forceLoadWithBlack))

void CanvasFade::Awake() {
    engine::Transform* fade = transform().Find("Fade");
    canvasGroup = fade ? fade->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    if (!canvasGroup) {
        engine::Log::Error("CanvasFade: no \"Fade\" child with a canvas group under " + DebugPath());
        return;
    }
    if (*loadWithBlack || forceLoadWithBlack) {
        // Set at wake without a fade, so the scene starts covered.
        canvasGroup->alpha = 1.0f;
        FadeToClear(nullptr, 0, -1);
    }
}

void CanvasFade::FadeToBlack(engine::Action onComplete, float delay, float fadeDuration) {
    FadeTo(1.0f, true, std::move(onComplete), delay, fadeDuration);
}

void CanvasFade::FadeToClear(engine::Action onComplete, float delay, float fadeDuration) {
    FadeTo(0.0f, false, std::move(onComplete), delay, fadeDuration);
}

// onBlack runs while the screen is covered, before the opening fade starts. With a delay of 1 and
// a duration of 0.5, black is reached at 1.5 seconds and clear at 2.
void CanvasFade::Fade(engine::Action onBlack, engine::Action onClear, float delay) {
    FadeToBlack({this, [this, onBlack, onClear] {
                    if (onBlack) onBlack();
                    FadeToClear(onClear, 0, -1);
                }},
                delay, -1);
}

void CanvasFade::FadeTo(float alpha, bool black, engine::Action onComplete, float delay, float fadeDuration) {
    engine::CanvasGroup* group = canvasGroup.Get();
    // Without a curtain nothing fades and onComplete is not called.
    if (!group) {
        engine::Log::Warning("CanvasFade: no curtain to fade on " + DebugPath());
        return;
    }
    // Only exactly -1 selects the default; 0 is passed on as a duration of zero.
    const float seconds = fadeDuration == -1 ? duration : fadeDuration;
    engine::Tweens::Fade(*group, alpha, seconds)
        .SetDelay(delay)
        .OnComplete({this, [black, onComplete] {
                         // Stored before the callback runs, so a callback that loads the next
                         // scene already carries the right state over.
                         loadWithBlack = black;
                         if (onComplete) onComplete();
                     }});
}
