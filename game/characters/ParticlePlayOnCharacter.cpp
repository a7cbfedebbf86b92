/*
 * Keeps its transform at the target's position plus offset, taking the target from CharacterSetDC
 * announcements.
 */
#include "game/characters/ParticlePlayOnCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"

namespace QZGameBase {

void ParticlePlayOnCharacter::OnEnable() {
    ScriptBase::OnEnable();
    self = &transform();
    // Each enabling starts over: its first announcement only sets the target.
    passFirst = false;
    AddEvent(EventName::CharacterSetDC, BUS_LISTENER(SetTarget));
}

void ParticlePlayOnCharacter::SetTarget(const engine::Boxed& payload) {
    auto* animator = payload.As<engine::Animator>();
    // A payload without an Animator changes nothing: the old target stays, and passFirst still
    // waits for the first valid announcement.
    if (!animator) return;
    target = &animator->transform();
    if (passFirst) {
        if (auto* p = GetComponent<engine::ParticleSystem>()) p->Play();
    }
    passFirst = true;
}

// Copies position only, so the effect does not turn with the target.
void ParticlePlayOnCharacter::Update() {
    if (engine::Transform* t = target.Get()) transform().SetPosition(t->position() + offset);
}

REFLECT(ParticlePlayOnCharacter, BASE(ScriptBase), FIELDS(offset), METHODS(SetTarget))

}  // namespace QZGameBase
