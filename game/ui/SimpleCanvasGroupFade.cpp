/*
 * Fades a CanvasGroup through SetFade, which the public fade methods call with their own target,
 * time and delay. Showing activates the object first and takes input from the moment the fade
 * starts; hiding takes input away and deactivates the object when it ends. Two members settle
 * overlapping fades: running is the tween to kill when another starts, and requested tells a fade
 * out whether something newer was asked for.
 */
#include "game/ui/SimpleCanvasGroupFade.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/CommonAudio.h"

REFLECT(SimpleCanvasGroupFade, FIELDS(deactivateIfAlpha0),
        METHODS(SimpleFadeTo1Fixed, SimpleFadeTo1, SimpleFadeTo0Fixed, SimpleFadeTo0, SimpleFadeTo0WithClick, PlaySound))

namespace {
void SetTakesInput(engine::CanvasGroup& group, bool value) {
    group.interactable = value;
    group.blocksRaycasts = value;
}
}  // namespace

engine::CanvasGroup* SimpleCanvasGroupFade::Group() const { return GetComponent<engine::CanvasGroup>(); }

float SimpleCanvasGroupFade::CurrentAlpha() const {
    engine::CanvasGroup* group = Group();
    return group ? group->alpha : 0.0f;
}

void SimpleCanvasGroupFade::SetFade(float beginAlpha, float endAlpha, float duration, float delay) {
    engine::CanvasGroup* group = Group();
    if (!group) {
        engine::Log::Error("SimpleCanvasGroupFade: no canvas group on " + DebugPath());
        return;
    }
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // The begin alpha is applied when the fade starts, so the fade runs from it.
    engine::Tween fade = engine::Tweens::To<float>(
        group,
        [groupRef, beginAlpha] {
            if (auto* g = groupRef.Get()) g->alpha = beginAlpha;
            return beginAlpha;
        },
        [groupRef](float a) {
            if (auto* g = groupRef.Get()) g->alpha = a;
        },
        endAlpha, duration);
    fade.SetUnscaled().SetDelay(delay);
    // A copy of the handle for the callback, which compares it with running and then stores it
    // there.
    engine::Tween self = fade;
    fade.OnStart({this, [this, groupRef, endAlpha, self] {
        // The older fade is killed when this one starts, not when it is requested, so during a
        // delay the older one carries on.
        if (running && !(running == self)) running.Kill();
        running = self;
        if (endAlpha > 0.9f)
            if (auto* g = groupRef.Get()) SetTakesInput(*g, true);
    }});
    // Numbers the requests: if a hide is 1 and a show is 2, the hide finds 1 != 2 at its end and
    // leaves the object on.
    const int request = ++requested;
    fade.OnComplete({this, [this, groupRef, endAlpha, request] {
        // A show asked for on the frame this fade out ends must not be switched off with it.
        if (endAlpha != 0.0f || !deactivateIfAlpha0 || request != requested) return;
        if (auto* g = groupRef.Get()) SetTakesInput(*g, false);
        gameObject().SetActive(false);
    }});
}

void SimpleCanvasGroupFade::SimpleFadeTo1Fixed(float delay) {
    gameObject().SetActive(true);
    // The starting alpha is read now, so a group caught halfway through a fade continues from
    // there and does not jump.
    SetFade(CurrentAlpha(), 1.0f, 0.25f, delay);
    Invoke("PlaySound", delay);
}

void SimpleCanvasGroupFade::SimpleFadeTo1(float duration) {
    gameObject().SetActive(true);
    SetFade(CurrentAlpha(), 1.0f, duration, 0.0f);
    PlaySound();
}

void SimpleCanvasGroupFade::SimpleFadeTo0Fixed(float delay) { SetFade(CurrentAlpha(), 0.0f, 0.25f, delay); }

void SimpleCanvasGroupFade::SimpleFadeTo0(float duration) { SetFade(CurrentAlpha(), 0.0f, duration, 0.0f); }

void SimpleCanvasGroupFade::SimpleFadeTo0WithClick(float duration) {
    // Cuts input at once, so a second click cannot land during the fade; the other fade outs leave
    // it until the end.
    if (engine::CanvasGroup* group = Group()) SetTakesInput(*group, false);
    SetFade(CurrentAlpha(), 0.0f, duration, 0.0f);
}

void SimpleCanvasGroupFade::PlaySound() {
    // Only speech bubbles have a sound of their own; looked up by type name so any object may fade.
    for (const auto& c : gameObject().components())
        if (!c->isDestroying() && c->Type().name == "ChatBubble") {
            CommonAudio::PlayChatBubble();
            return;
        }
}
