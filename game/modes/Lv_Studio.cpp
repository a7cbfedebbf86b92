/*
 * Shows and hides the two props by scale as the song gives way to the guitar solo. Start must run
 * first, because it records the sizes that the later tweens grow back to. MiniGame1 starts the
 * singing and brings in the microphone, MiniGame2 trades it for the guitar, and MiniGame2End stops
 * the singing and puts the guitar away.
 */
#include "game/modes/Lv_Studio.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/HumanDressCode.h"

REFLECT(Lv_Studio, BASE(LevelBaseDC),
        FIELDS(miniGame1Human, miniGame2Human, singerLoopParticle, singerSingleParticle, mic, guitar),
        OPTIONAL(miniGame1Human, miniGame2Human), METHODS(MiniGame1, MiniGame2, MiniGame2End))

void Lv_Studio::Start() {
    if (engine::Transform* m = mic.Get()) {
        // The size is read before it is zeroed; the other way round, the prop would later grow to
        // nothing.
        micDef = m->localScale;
        m->localScale = glm::vec3(0.0f);
    }
    if (engine::Transform* g = guitar.Get()) {
        guitarDef = g->localScale;
        g->localScale = glm::vec3(0.0f);
    }
}

void Lv_Studio::ShrinkAndHide(engine::Transform& prop, engine::Component& owner) {
    engine::Ref<engine::Object> o(&prop.gameObject());
    // The callback holds a Ref and tests it, since the object may be gone when the 0.2 seconds are
    // over.
    engine::Tweens::Scale(prop, 0.0f, 0.2f).OnComplete({&owner, [o] {
        if (o) o->SetActive(false);
    }});
}

void Lv_Studio::MiniGame1() {
    if (auto* body = CharacterBody()) body->Sing();
    if (auto* p = singerLoopParticle.Get()) p->Play();
    StartRoutine(Song());
}

engine::Routine Lv_Studio::Song() {
    co_await engine::WaitSeconds(0.15f);
    if (auto* p = singerSingleParticle.Get()) p->Play();
    Admire(miniGame1Human, 3);
    if (engine::Transform* m = mic.Get()) engine::Tweens::Scale(*m, micDef, 0.2f);
}

void Lv_Studio::MiniGame2() {
    if (auto* a = CharacterAnimator()) a->SetBool("Guitar", true);
    if (auto* p = singerLoopParticle.Get()) p->Stop();
    if (auto* p = singerSingleParticle.Get()) p->Play();
    if (engine::Transform* g = guitar.Get()) {
        // ShrinkAndHide leaves a prop inactive, so a repeated solo must switch the guitar on
        // before growing it.
        g->gameObject().SetActive(true);
        engine::Tweens::Scale(*g, guitarDef, 0.2f);
    }
    if (engine::Transform* m = mic.Get()) ShrinkAndHide(*m, *this);
    Admire(miniGame2Human, 0);
}

void Lv_Studio::MiniGame2End() {
    if (auto* body = CharacterBody()) body->DontSing();
    if (engine::Transform* g = guitar.Get()) ShrinkAndHide(*g, *this);
}
