/*
 * Swaps the heroine's body by switching one on and the previous one off, and publishes the active
 * one as CurrentChar for other components. Start puts the body chosen by CharSelector into entry 0
 * and then sets `beginWith`. SetCharacter copies animation, place and facing before it hides the
 * old body.
 */
#include "game/characters/CharacterSetter.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "framework/Events.h"
#include "game/characters/CharSelector.h"

REFLECT(CharacterSetter, FIELDS(characters, vcam, vcamSelection, vcamEnd, vcamSkate, beginWith),
        OPTIONAL(vcam, vcamSelection, vcamEnd, vcamSkate), METHODS(SetCharacter, FalseSelection))

using QZGameBase::EventName;

void CharacterSetter::Awake() {
    if (CharacterSetter* old = Instance->Get(); old && old != this) engine::Object::Destroy(old);
    Instance = engine::Ref<CharacterSetter>(this);
}

void CharacterSetter::Start() {
    // A scene without a selector keeps its own first body rather than one left from another scene.
    if (engine::Object* begin = CharSelector::BeginCharacter->Get()) {
        if (characters.empty()) characters.emplace_back(begin);
        else characters[0] = begin;
    }
    // CurrentChar is shared by the whole process; clearing it keeps the first body from taking
    // over the place of one set earlier.
    CurrentChar = engine::Ref<engine::Object>();
    SetCharacter(beginWith);
}

void CharacterSetter::SetCharacter(int index) {
    if (index < 0 || index >= static_cast<int>(characters.size())) return;
    engine::Object* body = characters[index].Get();
    if (!body) {
        engine::Log::Error(DebugPath() + ": character " + std::to_string(index) + " is missing; nothing is set");
        return;
    }
    CharacterOptionClicked = true;
    body->SetActive(true);
    engine::Animator* anim = body->GetComponent<engine::Animator>();
    // The body is still set without an animator. The event waits two frame ends, so its listeners
    // find CurrentChar already updated.
    if (!anim) StartRoutine(RaiseAfterFrameEnds(EventName::CharacterCantSet, 2));

    if (engine::Object* old = CurrentChar->Get()) {
        engine::Animator* oldAnim = old->GetComponent<engine::Animator>();
        if (anim && oldAnim) {
            engine::AnimatorStateInfo info = oldAnim->GetCurrentAnimatorStateInfo(0);
            // Playing the same state at the same time carries the motion on instead of restarting
            // it.
            if (info.valid) anim->Play(info.fullPathHash, 0, info.normalizedTime);
        }
        body->transform().SetPosition(old->transform().position());
        body->transform().SetRotation(old->transform().rotation());
        old->SetActive(false);
    }
    CurrentChar = engine::Ref<engine::Object>(body);
    // If the same body is picked again, `old` is this body and was just switched off, so it must
    // be switched back on.
    body->SetActive(true);

    if (anim) {
        engine::Transform* t = &body->transform();
        for (auto* rig : {vcam.Get(), vcamSelection.Get(), vcamEnd.Get(), vcamSkate.Get()})
            if (rig) rig->follow = t;
    }
}

engine::Object* CharacterSetter::GetCharacter(int index) const {
    if (index < 0 || index >= static_cast<int>(characters.size())) return nullptr;
    return characters[index].Get();
}

void CharacterSetter::FalseSelection() { StartRoutine(RaiseAfterFrameEnds(EventName::WrongSelection, 3)); }

engine::Routine CharacterSetter::RaiseAfterFrameEnds(EventName name, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame{};
    QZGameBase::Events::InvokeEvent(name);
}
