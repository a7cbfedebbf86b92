/*
 * Listens for the end of a touch and fades the hint out, or switches it off directly when it has
 * no CanvasGroup.
 */
#include "game/ui/HideTapTo.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

void HideTapTo::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(QZGameBase::EventName::TouchEnd, BUS_LISTENER(HideTouchToBegin));
}

void HideTapTo::HideTouchToBegin(const engine::Boxed&) {
    engine::Object* hint = tapToBegin.Get();
    if (!hint) return;
    if (engine::CanvasGroup* group = hint->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::KillTarget(group);
        // Deactivation waits for the fade to finish, because an inactive hint would vanish at
        // once.
        engine::Tweens::Fade(*group, 0.0f, 0.25f).OnComplete({hint, [hint] { hint->SetActive(false); }});
    } else {
        hint->SetActive(false);
    }
}

REFLECT(HideTapTo, BASE(QZGameBase::ScriptBase), FIELDS(tapToBegin), OPTIONAL(tapToBegin), METHODS(HideTouchToBegin))
