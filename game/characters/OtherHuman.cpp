/*
 * Plays heart and star particles over a bystander and runs a timed turn towards the heroine. The
 * public calls either act at once or start a routine: delayed hearts wait in one, and the turn
 * runs frame by frame in another. Particle references are optional, and an empty one is skipped.
 */
#include "game/characters/OtherHuman.h"

#include <algorithm>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/characters/CharacterSetter.h"

namespace QZGameBase {

void OtherHuman::HeartPFXPlay(float delay) {
    if (delay == 0) {
        if (auto* p = heartPfx.Get()) p->Play();
        return;
    }
    StartRoutine(HeartsAfter(delay));
}

engine::Routine OtherHuman::HeartsAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    if (auto* p = heartPfx.Get()) p->Play();
}

void OtherHuman::StarPFXPlay() {
    if (auto* p = starPfx.Get()) p->Play();
}

void OtherHuman::Disbelief() { StartRoutine(DisbeliefRoutine()); }

engine::Routine OtherHuman::DisbeliefRoutine() {
    engine::Ref<engine::Animator> animator = GetComponent<engine::Animator>();
    if (animator) animator->SetBool("Disbelief", true);
    engine::Ref<engine::Object> heroine = CharacterSetter::CurrentChar->Get();
    engine::Transform& me = transform();
    glm::vec3 start = me.position() + me.forward() * 10.0f;
    // Gives the heroine's position at this bystander's own height, so the turn never tilts the
    // body. The reference is checked on each call because she can vanish between frames; the
    // bystander then holds its last facing.
    auto heroinePoint = [&]() -> std::optional<glm::vec3> {
        engine::Object* h = heroine.Get();
        if (!h) return std::nullopt;
        glm::vec3 p = h->transform().position();
        return glm::vec3(p.x, me.position().y, p.z);
    };
    float p = 0;
    while (p < 1.0f) {
        if (animator) animator->SetLayerWeight(1, std::clamp(p, 0.0f, 1.0f));
        // The aim point slides from 10 units ahead to the heroine. At 4 per second p reaches 1 in
        // about 0.25 s; at p = 0.5 the aim is midway.
        if (auto h = heroinePoint()) me.LookAt(start + (*h - start) * p);
        p += 4.0f * engine::Time::deltaTime;
        co_await engine::EndOfFrame();
    }
    for (float t = 0; t < 2.5f; t += engine::Time::deltaTime) {
        if (auto h = heroinePoint()) me.LookAt(*h);
        co_await engine::EndOfFrame();
    }
}

REFLECT(OtherHuman, FIELDS(heartPfx, starPfx), METHODS(HeartPFXPlay, StarPFXPlay, Disbelief), OPTIONAL(heartPfx, starPfx))

}  // namespace QZGameBase
