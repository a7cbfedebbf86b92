/*
 * When the player wins, releases the head and hand targets, shrinks the book away and fades out
 * animator layer 1 so the arms return to the base animation.
 */
#include "game/characters/NerdGirl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "framework/Easing.h"
#include "game/characters/HandIKTarget.h"
#include "game/characters/HeadLookAt.h"

namespace QZGameBase {

void NerdGirl::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::PlayerWin, BUS_LISTENER(DropBook));
}

void NerdGirl::DropBook(const engine::Boxed&) {
    if (auto* look = GetComponent<HeadLookAt>()) look->LookAtTo(nullptr);
    if (auto* hands = GetComponent<HandIKTarget>()) hands->SetWeight(0);
    if (engine::Transform* b = book.Get()) engine::Tweens::Scale(*b, 0.0f, 0.5f);
    StartRoutine(FadeHoldLayer());
}

engine::Routine NerdGirl::FadeHoldLayer() {
    engine::Ref<engine::Animator> animator = GetComponent<engine::Animator>();
    if (!animator) co_return;
    // Starts from the current weight and drops by 2 per second, so a full layer fades in half a
    // second, in step with the book.
    float w = animator->GetLayerWeight(1);
    while (w > 0 && animator) {
        w = std::max(0.0f, w - 2.0f * engine::Time::deltaTime);
        // The linear weight stays in w and just the output is eased: 0.5 is applied as about 0.71.
        animator->SetLayerWeight(1, Easings::EaseOutSine(w));
        co_await engine::EndOfFrame();
    }
}

REFLECT(NerdGirl, BASE(ScriptBase), FIELDS(book), METHODS(DropBook), OPTIONAL(book))

}  // namespace QZGameBase
