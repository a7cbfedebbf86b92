/*
 * Puts the crown on the current heroine's head bone and scales it in or out on popularity events.
 * The first ShowCrown that finds a head sets `shown`, and from then on CharSet moves the crown to
 * each newly set body. HideCrown leaves `shown` set, so a hidden crown moves along too.
 */
#include "game/characters/Crown.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharacterSetter.h"

namespace QZGameBase {

void Crown::OnEnable() {
    ScriptBase::OnEnable();
    AddEvent(EventName::PopularityFull, BUS_LISTENER(ShowCrown));
    AddEvent(EventName::PopularityNotFull, BUS_LISTENER(HideCrown));
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(CharSet));
    AddEvent(EventName::CharacterCantSet, BUS_LISTENER(CharSet));
}

// Null when there is no body, no animator or no head bone.
engine::Transform* Crown::HeroineHead() {
    engine::Object* heroine = CharacterSetter::CurrentChar->Get();
    auto* animator = heroine ? heroine->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
}

void Crown::PutOn(engine::Transform& head) {
    engine::Transform* c = crown.Get();
    if (!c) return;
    c->SetParent(&head, false);
    // Position and rotation are relative to the head, so they are set after parenting.
    c->localPosition = localPos;
    c->SetLocalEulerAngles(localRot);
}

void Crown::ShowCrown(const engine::Boxed&) {
    engine::Transform* head = HeroineHead();
    if (!head) {
        transform().SetParent(nullptr);
        return;
    }
    PutOn(*head);
    if (engine::Transform* c = crown.Get()) engine::Tweens::Scale(*c, 1.0f, 0.25f);
    shown = true;
}

void Crown::HideCrown(const engine::Boxed&) {
    if (engine::Transform* c = crown.Get()) engine::Tweens::Scale(*c, 0.0f, 0.25f);
}

void Crown::CharSet(const engine::Boxed&) {
    engine::Transform* head = shown ? HeroineHead() : nullptr;
    // Without a head to go to, or before the first showing, the crown is detached rather than left
    // on the former body.
    if (head) PutOn(*head);
    else if (engine::Transform* c = crown.Get()) c->SetParent(nullptr);
}

REFLECT(Crown, BASE(ScriptBase), FIELDS(crown, localPos, localRot), METHODS(ShowCrown, HideCrown, CharSet),
        OPTIONAL(crown))

}  // namespace QZGameBase
