/*
 * Turns the head by a one-second tween on each light event. The end of time is final: it drops the
 * listeners and makes one last turn to the field.
 */
#include "game/modes/SquidDollHead.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"

using QZGameBase::EventName;

void SquidDollHead::OnEnable() {
    ScriptBase::OnEnable();
    // After the end, enabling the object again leaves it deaf to the lights.
    if (ended) return;
    AddEvent(EventName::SquidRedLight, BUS_LISTENER(LookAtField));
    AddEvent(EventName::SquidGreenLight, BUS_LISTENER(LookAway));
    AddEvent(EventName::SquidTimeEnd, BUS_LISTENER(TimeEnd));
}

void SquidDollHead::Start() {
    if (!self) self = &transform();
}

void SquidDollHead::LookAtField(const engine::Boxed&) { Turn(-180); }
// 359.9 rather than 0, so the turn away goes round the same way it came.
void SquidDollHead::LookAway(const engine::Boxed&) { Turn(359.9f); }

void SquidDollHead::TimeEnd(const engine::Boxed&) {
    ended = true;
    RemoveAllEvents();
    // Switched off so that an animation cannot write over the final turn.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    // Time can run out in the middle of a turn; the old tween must go, or two would drive the same
    // rotation.
    if (self) engine::Tweens::KillTarget(self.Get());
    Turn(-180);
}

void SquidDollHead::Turn(float yaw) {
    if (self) engine::Tweens::LocalRotate(*self, glm::vec3(0, yaw, 0), kTurnSeconds);
}

REFLECT(SquidDollHead, BASE(QZGameBase::ScriptBase), FIELDS(self), OPTIONAL(self),
        METHODS(LookAtField, LookAway, TimeEnd))
