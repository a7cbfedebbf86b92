/*
 * Times a splash to the heroine's dive and lets two bystanders admire her. The Dive event places
 * the particle system at once and plays it after a delay.
 */
#include "game/modes/Lv_Pool.h"

#include "engine/core/Reflection.h"

REFLECT(Lv_Pool, BASE(LevelBaseDC), FIELDS(miniGame1Human, miniGame2Human, waterP), OPTIONAL(miniGame1Human, miniGame2Human),
        METHODS(MiniGame1, MiniGame2, PlayParticle))

using QZGameBase::EventName;

void Lv_Pool::OnEnable() {
    LevelBaseDC::OnEnable();
    AddEvent(EventName::Dive, BUS_LISTENER(PlayParticle));
}

void Lv_Pool::MiniGame1() { Admire(miniGame1Human, 0); }

void Lv_Pool::MiniGame2() { Admire(miniGame2Human, 0); }

void Lv_Pool::PlayParticle(const engine::Boxed&) {
    engine::ParticleSystem* splash = waterP.Get();
    if (!splash) return;
    // A slouching walk reaches the water later and further on.
    engine::Animator* a = CharacterAnimator();
    // With no animator the upright walk's values apply: z about 42.8 and 1.15 seconds, against
    // 55.5 and 1.3 for the slouch.
    bool bad = a && a->GetBool("BadWalking");
    splash->transform().localPosition = bad ? glm::vec3(2.4582114f, -1.18f, 55.48517f) : glm::vec3(4.128211f, -1.18f, 42.795166f);
    StartRoutine(Splash(bad ? 1.3f : 1.15f));
}

engine::Routine Lv_Pool::Splash(float delay) {
    co_await engine::WaitSeconds(delay);
    if (engine::ParticleSystem* splash = waterP.Get()) splash->Play();
}
