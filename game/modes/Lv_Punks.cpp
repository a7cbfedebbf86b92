/*
 * Stages a guitar riff and a guitar smash as timed routines. The guitar is shrunk to nothing at
 * start, and ShowGuitar grows it back for either mini-game, so the smash does not depend on the
 * riff.
 */
#include "game/modes/Lv_Punks.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HumanDressCode.h"

REFLECT(Lv_Punks, BASE(LevelBaseDC),
        FIELDS(guitar, musicLoopParticle, musicSingleParticle, guitarBreakTarget, guitarBreakParticle),
        METHODS(MiniGame1, MiniGame2))

namespace {
void Play(const engine::Ref<engine::ParticleSystem>& p) {
    if (auto* s = p.Get()) s->Play();
}
}  // namespace

void Lv_Punks::Start() {
    if (engine::Transform* g = guitar.Get()) {
        // The size must be saved before the scale is zeroed, since ShowGuitar grows the guitar
        // back to it.
        guitarDefScale = g->localScale;
        g->localScale = glm::vec3(0.0f);
    }
}

void Lv_Punks::ShowGuitar() {
    if (engine::Transform* g = guitar.Get()) {
        g->gameObject().SetActive(true);
        engine::Tweens::Scale(*g, guitarDefScale, 0.25f);
    }
}

void Lv_Punks::MiniGame1() {
    if (auto* body = CharacterBody()) body->JumpRegular();
    StartRoutine(Riff());
}

engine::Routine Lv_Punks::Riff() {
    co_await engine::WaitSeconds(0.15f);
    if (auto* body = CharacterBody()) body->PunkGuitar(true);
    co_await engine::WaitSeconds(0.35f);
    ShowGuitar();
    Play(musicLoopParticle);
    Play(musicSingleParticle);
    // The riff ends 2 seconds after the jump: 0.15 + 0.35 + 1.5. The guitar stays visible
    // afterwards.
    co_await engine::WaitSeconds(1.5f);
    if (auto* body = CharacterBody()) body->PunkGuitar(false);
    if (auto* loop = musicLoopParticle.Get()) loop->Stop();
}

void Lv_Punks::MiniGame2() {
    if (auto* body = CharacterBody()) body->GuitarFreak();
    ShowGuitar();
    if (engine::Transform* g = guitar.Get())
        if (engine::Transform* to = guitarBreakTarget.Get()) {
            // Position and rotation are copied as local values, so they match the target only if
            // both have the same parent space.
            engine::Tweens::LocalMove(*g, to->localPosition, 0.25f);
            engine::Tweens::LocalRotate(*g, to->localEulerAngles(), 0.25f);
        }
    StartRoutine(Smash());
}

engine::Routine Lv_Punks::Smash() {
    co_await engine::WaitSeconds(1.65f);
    Play(guitarBreakParticle);
    // The broken guitar shrinks away 3 seconds after the move began, 1.65 + 1.35.
    co_await engine::WaitSeconds(1.35f);
    if (engine::Transform* g = guitar.Get()) engine::Tweens::Scale(*g, 0.0f, 0.25f);
}
